# The Windows form's dependencies, from the cache folder that scripts/build-windows-deps.sh
# fills: the same target names as the Linux build, so
# that the source folders' CMake files are the same for both forms.
set(WINDOWS_DEPS_DIR "" CACHE PATH "Cache folder made by scripts/build-windows-deps.sh")
if(NOT EXISTS "${WINDOWS_DEPS_DIR}/complete")
  message(FATAL_ERROR "WINDOWS_DEPS_DIR (${WINDOWS_DEPS_DIR}) is not a complete dependency "
                      "folder: run scripts/build-windows-deps.sh")
endif()
set(deps ${WINDOWS_DEPS_DIR})

# Everything linked statically: the programs need no DLL beyond Windows' own.
add_link_options(-static -static-libgcc -static-libstdc++)
# Windows 10 interfaces (SetProcessInformation's record among them); UTF-16 Windows calls.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX
                        WIN32_LEAN_AND_MEAN)

find_package(Threads REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/delay_imports.cmake)

function(add_static_import name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${deps}/lib/${file})
endfunction()

# SDL3, static; its package brings in the Windows libraries it needs.
find_package(SDL3 CONFIG REQUIRED COMPONENTS SDL3-static PATHS ${deps}/sdl3 NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
set(IMGUI_SOURCE_DIR ${deps}/imgui)

# Vulkan: headers only. vulkan-1.dll is loaded at run time and its functions looked up.
add_library(Vulkan::Vulkan INTERFACE IMPORTED GLOBAL)
target_include_directories(Vulkan::Vulkan INTERFACE ${deps}/include)
target_compile_definitions(Vulkan::Vulkan INTERFACE VK_NO_PROTOTYPES
                           IMGUI_IMPL_VULKAN_NO_PROTOTYPES)

# toml++, {fmt} and spdlog header-only, from Debian's headers.
add_library(windows_tomlplusplus STATIC ${CMAKE_CURRENT_LIST_DIR}/tomlplusplus.cpp)
target_include_directories(windows_tomlplusplus PUBLIC ${deps}/include)
target_compile_definitions(windows_tomlplusplus PUBLIC TOML_HEADER_ONLY=0)
add_library(tomlplusplus::tomlplusplus ALIAS windows_tomlplusplus)
add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
target_include_directories(fmt::fmt INTERFACE ${deps}/include)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(spdlog::spdlog INTERFACE IMPORTED GLOBAL)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)

# GoogleTest built from Debian's sources.
add_static_import(GTest::gtest libgtest.a)
add_static_import(GTest::gtest_main libgtest_main.a)
add_static_import(GTest::gmock libgmock.a)
foreach(target GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${deps}/include
                                             INTERFACE_LINK_LIBRARIES Threads::Threads)
endforeach()
