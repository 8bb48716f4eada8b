plugins {
    id("com.android.application")
}

// The repository root: its CMake project builds the native library, and its build folder holds
// the generated assets and launcher icons (tools/android/prepare.sh lays them out).
val repo: File = rootProject.projectDir.parentFile
val androidPrefix: String = providers.gradleProperty("pavolune.androidPrefix")
    .getOrElse(repo.resolve("build/android/prefix").path)
val cmakeVersion: String = providers.gradleProperty("pavolune.cmakeVersion").getOrElse("3.30.5")

android {
    namespace = "com.zelvaro.pavolune"
    compileSdk = 34
    ndkVersion = "27.2.12479018"

    defaultConfig {
        applicationId = "com.zelvaro.pavolune"
        minSdk = 23
        targetSdk = 34
        versionCode = 1
        versionName = "0.1"
        ndk {
            abiFilters += listOf("arm64-v8a", "armeabi-v7a", "x86_64")
        }
        externalNativeBuild {
            cmake {
                targets += "pavolune_jni"
                arguments += listOf(
                    "-DPAVOLUNE_ANDROID_PREFIX=$androidPrefix",
                    "-DANDROID_STL=c++_static",
                )
            }
        }
    }

    externalNativeBuild {
        cmake {
            path = repo.resolve("CMakeLists.txt")
            version = cmakeVersion
        }
    }

    sourceSets {
        getByName("main") {
            assets.srcDir(repo.resolve("build/android/assets"))
            res.srcDir(repo.resolve("build/android/res"))
        }
    }

    // The host keeps to the language level the platform's own dexer reads: no lambdas.
    compileOptions {
        sourceCompatibility = JavaVersion.VERSION_1_8
        targetCompatibility = JavaVersion.VERSION_1_8
    }

    buildTypes {
        release {
            isMinifyEnabled = false
        }
    }
}
