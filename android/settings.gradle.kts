// The Android app: the Java host, the native library of every ABI (built by the repository's
// CMake project with the NDK) and the generated assets. See the README's Android section.
pluginManagement {
    repositories {
        google()
        mavenCentral()
        gradlePluginPortal()
    }
}

dependencyResolutionManagement {
    repositoriesMode.set(RepositoriesMode.FAIL_ON_PROJECT_REPOS)
    repositories {
        google()
        mavenCentral()
    }
}

rootProject.name = "Pavolune"
include(":app")
