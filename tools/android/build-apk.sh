#!/usr/bin/env bash
# Builds a signed debug APK of the Java host with Debian's Android tools, and checks it:
#
#   tools/android/build-apk.sh [--native DIR] [--assets DIR] [--out FILE]
#
#  --native DIR  native libraries to package, one folder per ABI (DIR/arm64-v8a/libpavolune.so);
#                without it the APK holds the Java host only, which cannot start the game.
#  --assets DIR  the generated assets (default: build/assets, generated when needed).
#  --out FILE    the APK (default: build/android/pavolune-debug.apk).
#
# The Java host is compiled against the API 23 android.jar and dexed with dx; both come from
# Debian bullseye (libandroid-23-java, dalvik-exchange), fetched once into build/android/sdk with
# a private apt configuration on the machine's own Debian mirror. The rest (aapt2, zipalign,
# apksigner, the framework resources, a JDK) comes from this release and is installed when
# missing. The debug key is made on first use in build/android/debug.keystore; its password is
# PAVOLUNE_DEBUG_KEYSTORE_PASSWORD, by default "android", the password every debug keystore
# conventionally has.
#
# Exit status: 0 built and verified, 1 a failure, 2 a usage error, 3 the bullseye packages
# cannot be had here (nothing else is wrong).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out_dir=$root/build/android
apk=$out_dir/pavolune-debug.apk
native=""
assets_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --native) native=$(cd "$2" && pwd); shift 2 ;;
    --assets) assets_args=(--assets "$2"); shift 2 ;;
    --out) apk=$2; shift 2 ;;
    *) echo "usage: $0 [--native DIR] [--assets DIR] [--out FILE]" >&2; exit 2 ;;
  esac
done

say() { echo "build-apk: $*"; }
fail() { echo "build-apk: $*" >&2; exit 1; }

bash "$root/tools/setup.sh" aapt zipalign apksigner android-framework-res openjdk-17-jdk-headless

# --- the app's facts, from the Gradle build so that both builds agree ---
gradle=$root/android/app/build.gradle.kts
gradle_value() {
  local v
  v=$(sed -n "s/^[[:space:]]*$1 = \"\{0,1\}\([^\"]*\)\"\{0,1\}[[:space:]]*\$/\1/p" "$gradle" | head -n 1)
  [ -n "$v" ] || fail "no $1 in $gradle"
  echo "$v"
}
package=$(gradle_value applicationId)
min_sdk=$(gradle_value minSdk)
target_sdk=$(gradle_value targetSdk)
version_code=$(gradle_value versionCode)
version_name=$(gradle_value versionName)

# --- the API jar and the dexer from bullseye ---
sdk=$out_dir/sdk
bullseye=(libandroid-23-java dalvik-exchange)

# The machine's main Debian archive, from its apt sources: "URI KEYRING" (KEYRING may be "-").
debian_archive() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || return 1
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    # deb [signed-by=KEYRING ...] URI SUITE COMPONENTS...
    sed -e 's/#.*//' "$f" | awk -v suite="$codename" '
      $1 != "deb" { next }
      { keyring = "-"; n = 2
        if ($2 ~ /^\[/) {
          while (n <= NF) { if ($n ~ /^signed-by=/) { keyring = substr($n, 11); sub(/\]$/, "", keyring) }
                            if ($n ~ /\]$/) { n++; break } n++ } }
        uri = $n; s = $(n + 1); main = 0
        for (i = n + 2; i <= NF; i++) if ($i == "main") main = 1
        if (s == suite && main) { print uri, keyring; exit } }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 paragraphs: Types, URIs, Suites, Components, Signed-By (a file), Enabled
    awk -v suite="$codename" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && enabled != "no" && (" " suites " ") ~ (" " suite " ") &&
            (" " comps " ") ~ / main / && uris != "") { split(uris, u, " "); print u[1], (keyring == "" ? "-" : keyring); found = 1; exit }
        types = uris = suites = comps = keyring = enabled = "" }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, ""); value = $0 }
      key == "types" { types = value } key == "uris" { uris = value } key == "suites" { suites = value }
      key == "components" { comps = value } key == "enabled" { enabled = tolower(value) }
      key == "signed-by" && value ~ /^\// { keyring = value }
      END { if (!found) flush() }' "$f"
  done
}

fetch_bullseye() {
  local archive uri keyring apt=$sdk/apt
  archive=$(debian_archive | head -n 1)
  [ -n "$archive" ] || { echo "the apt sources name no Debian archive for this release"; return 1; }
  read -r uri keyring <<<"$archive"
  rm -rf "$apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$apt/debs"
  local options=""
  [ "$keyring" != "-" ] && options="[signed-by=$keyring] "
  echo "deb ${options}${uri} bullseye main" >"$apt/sources.list"
  : >"$apt/status"
  cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/parts";
Dir::State::Lists "$apt/lists";
Dir::State::status "$apt/status";
Dir::Cache "$apt/cache";
Acquire::Languages "none";
APT::Sandbox::User "root";
Debug::NoLocking "true";
EOF
  # The archive's signature is checked against the system's Debian keys, as for any apt source.
  APT_CONFIG=$apt/apt.conf apt-get -q update >"$apt/update.log" 2>&1 ||
    { echo "apt-get update on $uri bullseye failed (see $apt/update.log)"; return 1; }
  (cd "$apt/debs" && APT_CONFIG=$apt/apt.conf apt-get -q download "${bullseye[@]}" >"$apt/download.log" 2>&1) ||
    { echo "the packages cannot be downloaded from $uri bullseye (see $apt/download.log)"; return 1; }
  rm -rf "$sdk/root"
  local deb
  for deb in "$apt"/debs/*.deb; do dpkg-deb -x "$deb" "$sdk/root"; done
  cp "$sdk/root/usr/lib/android-sdk/platforms/android-23/android.jar" "$sdk/android.jar" &&
    cp "$sdk/root/usr/lib/android-sdk/build-tools/debian/lib/dx.jar" "$sdk/dx.jar" ||
    { echo "the packages do not hold android.jar and dx.jar where expected"; return 1; }
  rm -rf "$sdk/root" "$apt/lists"
}

if [ ! -f "$sdk/android.jar" ] || [ ! -f "$sdk/dx.jar" ]; then
  say "fetching ${bullseye[*]} from Debian bullseye into $sdk"
  mkdir -p "$sdk"
  if ! reason=$(fetch_bullseye); then
    echo "build-apk: no Android API jar: the bullseye packages ${bullseye[*]} cannot be had ($reason)" >&2
    exit 3
  fi
fi
framework=/usr/share/android-framework-res/framework-res.apk
[ -f "$framework" ] || framework=$(dpkg -L android-framework-res | grep '/framework-res\.apk$' | head -n 1)
[ -f "$framework" ] || fail "android-framework-res holds no framework-res.apk"

# --- the assets and the launcher icons ---
bash "$root/tools/android/prepare.sh" "${assets_args[@]}"

work=$out_dir/apk
mkdir -p "$work"
# A step whose inputs did not change keeps its output: the stamp is the inputs' checksum.
inputs_hash() { find "$@" -type f -print0 | sort -z | xargs -0 sha1sum | sha1sum | cut -d' ' -f1; }
fresh() { [ -f "$work/$1.stamp" ] && [ "$(cat "$work/$1.stamp")" = "$2" ]; }

# --- the Java host: compiled at the dexer's language level against API 23, then dexed ---
java_src=$root/android/app/src/main/java
hash=$(inputs_hash "$java_src" "$sdk/android.jar" "$sdk/dx.jar")
if ! fresh classes "$hash"; then
  rm -rf "$work/classes" "$work/classes.dex"
  mkdir -p "$work/classes"
  find "$java_src" -name '*.java' | sort >"$work/sources.txt"
  javac -source 8 -target 8 -bootclasspath "$sdk/android.jar" -Xlint:all,-options -Werror -encoding UTF-8 \
    -d "$work/classes" @"$work/sources.txt"
  java -jar "$sdk/dx.jar" --dex --min-sdk-version="$min_sdk" --output="$work/classes.dex" "$work/classes"
  echo "$hash" >"$work/classes.stamp"
fi

# --- resources: the committed ones and the generated icons, compiled and linked with the manifest ---
res_src=$root/android/app/src/main/res
hash=$(inputs_hash "$res_src" "$out_dir/res")
if ! fresh resources "$hash"; then
  rm -f "$work/res-main.zip" "$work/res-icons.zip"
  aapt2 compile --dir "$res_src" -o "$work/res-main.zip"
  aapt2 compile --dir "$out_dir/res" -o "$work/res-icons.zip"
  echo "$hash" >"$work/resources.stamp"
fi
# The source manifest leaves the package to the build (as the Gradle plugin wants it).
sed "0,/<manifest /s//<manifest package=\"$package\" /" "$root/android/app/src/main/AndroidManifest.xml" \
  >"$work/AndroidManifest.xml"
rm -f "$work/unaligned.apk"
aapt2 link -o "$work/unaligned.apk" -I "$framework" --manifest "$work/AndroidManifest.xml" \
  --min-sdk-version "$min_sdk" --target-sdk-version "$target_sdk" \
  --version-code "$version_code" --version-name "$version_name" \
  -A "$out_dir/assets" "$work/res-main.zip" "$work/res-icons.zip"

# --- code: the dex file and any native libraries ---
rm -rf "$work/lib"
added=(classes.dex)
if [ -n "$native" ]; then
  for dir in "$native"/*/; do
    abi=$(basename "$dir")
    case "$abi" in
      arm64-v8a | armeabi-v7a | x86_64 | x86) ;;
      *) fail "$native/$abi is not an Android ABI folder" ;;
    esac
    for so in "$dir"*.so; do
      [ -f "$so" ] || continue
      [ "$(head -c 4 "$so" | od -An -tx1 | tr -d ' \n')" = "7f454c46" ] || fail "$so is not an ELF library"
      mkdir -p "$work/lib/$abi"
      cp "$so" "$work/lib/$abi/"
      added+=("lib/$abi/$(basename "$so")")
    done
  done
  [ ${#added[@]} -gt 1 ] || fail "$native holds no ABI folder with a native library"
fi
(cd "$work" && aapt add unaligned.apk "${added[@]}" >/dev/null)

# --- aligned, then signed with the debug key ---
zipalign -f -p 4 "$work/unaligned.apk" "$work/aligned.apk"
keystore=$out_dir/debug.keystore
export PAVOLUNE_DEBUG_KEYSTORE_PASSWORD=${PAVOLUNE_DEBUG_KEYSTORE_PASSWORD:-android}
if [ ! -f "$keystore" ]; then
  say "making the debug key $keystore"
  keytool -genkeypair -keystore "$keystore" -storetype PKCS12 -alias androiddebugkey \
    -storepass:env PAVOLUNE_DEBUG_KEYSTORE_PASSWORD -keypass:env PAVOLUNE_DEBUG_KEYSTORE_PASSWORD \
    -keyalg RSA -keysize 2048 -validity 10000 -dname "CN=Android Debug,O=Android,C=US" >/dev/null 2>&1 ||
    fail "keytool cannot make the debug key"
fi
mkdir -p "$(dirname "$apk")"
apksigner sign --v4-signing-enabled false --ks "$keystore" --ks-key-alias androiddebugkey --ks-pass env:PAVOLUNE_DEBUG_KEYSTORE_PASSWORD \
  --min-sdk-version "$min_sdk" --out "$apk" "$work/aligned.apk"

# --- checks: the signature, then what a device reads from the APK ---
apksigner verify --min-sdk-version "$min_sdk" "$apk" || fail "apksigner does not accept $apk"
badging=$(aapt dump badging "$apk")
expect_line() {
  grep -q -- "$1" <<<"$badging" || fail "the badging of $apk lacks $2 ($1)"
}
expect_line "^package: name='$package'" "the package"
expect_line "^launchable-activity: name='$package.pavolune'" "the launcher activity"
expect_line "^ *uses-gl-es: *'0x20000'" "OpenGL ES 2"
expect_line "^sdkVersion:'$min_sdk'" "the minimum API level"
if grep -q "^uses-permission" <<<"$badging"; then fail "the APK asks for permissions: $(grep '^uses-permission' <<<"$badging")"; fi
entries=$(unzip -Z1 "$apk")
grep -qx "classes.dex" <<<"$entries" || fail "$apk holds no classes.dex"
grep -qx "assets/MultiLanguage.plist" <<<"$entries" || fail "$apk holds no generated assets"
for lib in "${added[@]:1}"; do grep -qx "$lib" <<<"$entries" || fail "$apk lacks $lib"; done
say "$apk: $package $version_name, signed and verified, $(grep -c '^assets/' <<<"$entries") assets, $((${#added[@]} - 1)) native libraries"
