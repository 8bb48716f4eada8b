# The asset tests run the generator itself (into scratch folders) besides reading the generated
# assets folder; trees that do not generate assets build the generator for them.
if(NOT TARGET assetgen)
  include(${CMAKE_SOURCE_DIR}/tools/assetgen.cmake)
endif()
if(NOT DEFINED PAVOLUNE_NPM_DIR)
  set(PAVOLUNE_NPM_DIR "${CMAKE_SOURCE_DIR}/build/npm")
endif()
add_dependencies(test_assets assetgen)
target_link_libraries(test_assets PRIVATE nlohmann_json::nlohmann_json)
target_compile_definitions(test_assets PRIVATE
  PAVOLUNE_ASSETGEN="$<TARGET_FILE:assetgen>"
  PAVOLUNE_NPM_DIR="${PAVOLUNE_NPM_DIR}")
# The scan of the game's texts that decides the characters of the fallback fonts.
target_sources(test_assets PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen/fonts/TextScan.cpp)
target_include_directories(test_assets PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen)
target_sources(test_assets PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen/PngRecompress.cpp)
