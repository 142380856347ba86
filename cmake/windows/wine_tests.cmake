# The Windows form's tests run under Wine (tests/e2e/wine/): each on an Xvfb display of its
# own, all in one prefix of the build folder, one at a time, with the lavapipe that
# scripts/fetch-wine-lavapipe.sh fetched (Direct3D 12 under Wine needs it).
set(WINE_LAVAPIPE_DIR "" CACHE PATH "Folder made by scripts/fetch-wine-lavapipe.sh")
set(WINE_TEST_ENVIRONMENT "WINE_BUILD_DIR=${CMAKE_BINARY_DIR};WINE_LAVAPIPE=${WINE_LAVAPIPE_DIR}")

function(add_wine_test_program name)
  add_test(NAME ${name}
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/wine/run_test_program.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 RESOURCE_LOCK wine_prefix
                       ENVIRONMENT "${WINE_TEST_ENVIRONMENT};E2E_OUT=${CMAKE_BINARY_DIR}/e2e-out")
endfunction()
