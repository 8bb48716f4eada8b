# The asset generator program, `assetgen`, built from every source under tools/assetgen.
# Included by tools/CMakeLists.txt and, in trees that do not generate assets, by the asset tests.
if(NOT TARGET PkgConfig::CAIRO)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft)
endif()
if(NOT TARGET PkgConfig::RSVG)
  pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
endif()
file(GLOB_RECURSE ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp)
add_executable(assetgen ${ASSETGEN_SOURCES})
pavolune_warnings(assetgen)
target_include_directories(assetgen PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen ${CMAKE_SOURCE_DIR})
target_link_libraries(assetgen PRIVATE PkgConfig::CAIRO PkgConfig::RSVG PkgConfig::FREETYPE PkgConfig::HARFBUZZ
  nlohmann_json::nlohmann_json PNG::PNG JPEG::JPEG ZLIB::ZLIB Threads::Threads)
