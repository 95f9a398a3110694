# SPDX-License-Identifier: GPL-3.0-or-later
# tibranok_test_environment(TEST [NAME=VALUE...]): the environment a test runs in, wherever it is
# declared. In a sanitizer build, first the options the suite is checked with, so that CTest run
# by hand reports what scripts/test does; on Windows, where the test's DLLs are found under Wine
# (packaging/windows/wine-run reads the folders); then the test's own, which may override them.
function(tibranok_test_environment test)
    set(environment)
    if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
        list(APPEND environment
            # Allocation stacks unwound in full, through Qt's code too (built without frame
            # pointers), so that a leak is told by its whole stack and the suppressions of
            # Qt's own (tests/lsan.supp) can name Qt's frames.
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:fast_unwind_on_malloc=0"
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
    if(WIN32)
        get_property(dll_folders GLOBAL PROPERTY TIBRANOK_DLL_FOLDERS)
        list(JOIN dll_folders ":" dll_path)
        list(APPEND environment "TIBRANOK_DLL_PATH=${dll_path}")
    endif()
    list(APPEND environment ${ARGN})
    if(environment)
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()
