# Tests of the Windows form run under Wine, in a prefix of the build folder.
function(add_wine_test_program name)
  add_test(NAME ${name} COMMAND ${name})
endfunction()
