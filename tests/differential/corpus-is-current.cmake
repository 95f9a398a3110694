# SPDX-License-Identifier: GPL-3.0-or-later
# Runs PROGRAM (make-corpus) and compares what it writes with the corpus kept at CORPUS.
execute_process(COMMAND ${PROGRAM} OUTPUT_FILE corpus-written.txt RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "make-corpus failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files corpus-written.txt ${CORPUS}
                RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "${CORPUS} is not what this build writes (corpus-written.txt here): "
                        "write it again with make-corpus and look at the difference")
endif()
