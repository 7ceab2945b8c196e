# Checks that a shared library exports exactly the expected functions (and nothing of its
# internals or of the C++ standard library).
#   cmake -DLIBRARY=<file.so> -DEXPECTED=<name;name;...> -DCOUNT=<n> -P check_exports.cmake
# COUNT is how many functions the library is meant to have, so that a name added to the list by
# mistake shows too.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(exported "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([^ @]+)")
        set(name ${CMAKE_MATCH_1})
        # Section markers of the linker and the sanitizers' own hooks are not exports of ours.
        if(NOT name MATCHES "^(_init|_fini|_edata|_end|__bss_start|__(asan|ubsan|tsan|sanitizer|lsan)_.*)$")
            list(APPEND exported ${name})
        endif()
    endif()
endforeach()
list(SORT exported)
list(REMOVE_DUPLICATES exported)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "${LIBRARY} exports:\n  ${exported}\nexpected:\n  ${expected}")
endif()
list(LENGTH exported count)
if(DEFINED COUNT AND NOT count EQUAL COUNT)
    message(FATAL_ERROR "${LIBRARY} exports ${count} functions, expected ${COUNT}:\n  ${exported}")
endif()
message(STATUS "${LIBRARY}: exactly ${count} exports")
