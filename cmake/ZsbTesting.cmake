# zsb_gtest(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [WEB_PAGES])
#   A GoogleTest executable; each TEST becomes its own CTest test.
# zsb_qtest(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [WEB_PAGES])
#   A QtTest executable run as one CTest test, offscreen.
# WEB_PAGES: the test shows pages from a web server in Qt WebEngine. The browser engine inside
# it, built without sized deallocation, frees some of its own objects through a smaller base
# type when a page closes; AddressSanitizer, which replaces operator delete in the whole
# process, would stop every such test there. Our own code is still checked for every other fault.
set(ZSB_WEB_PAGES_ASAN_OPTIONS "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0")
function(zsb_gtest name)
    cmake_parse_arguments(ARG "WEB_PAGES" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_LABELS)
        list(APPEND props LABELS "${ARG_LABELS}")
    endif()
    if(ARG_WEB_PAGES)
        list(APPEND props ENVIRONMENT_MODIFICATION "${ZSB_WEB_PAGES_ASAN_OPTIONS}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

function(zsb_qtest name)
    cmake_parse_arguments(ARG "WEB_PAGES" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1")
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    if(ARG_WEB_PAGES)
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT_MODIFICATION "${ZSB_WEB_PAGES_ASAN_OPTIONS}")
    endif()
endfunction()
