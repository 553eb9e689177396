# The Windows build's own tests, run under Wine (the build's emulator, scripts/test-windows.sh).
# Every test program finds Qt's libraries, the offscreen and windows platforms and the
# compiler's libraries beside it, as the installed program does.
include(${PROJECT_SOURCE_DIR}/packaging/windows/runtime.cmake)
add_custom_target(tabella_tests)
# The test programs are built beside the program (Qt's project set-up puts every program of
# the build there), which has the rest.
tabella_windows_runtime(tabella_tests ${PROJECT_BINARY_DIR} MODULES Test PLUGINS platforms/qoffscreen)
add_dependencies(tabella_tests tabella)
get_property(tests DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${tests})
    if(target MATCHES "^tst_")
        add_dependencies(${target} tabella_tests)
    endif()
endforeach()

# The keys as Windows names them: a key's own code, the keypad by its scan code.
tabella_test(tst_tasti_windows tabella_toolkit)
add_dependencies(tst_tasti_windows tabella_tests)

# The real program with a reporter of its state, driven under Wine by real keys and clicks
# (scrivania_wine.sh: Xvfb, a window manager, a private print server).
add_executable(tabella_sonda WIN32 sonda.cpp)
target_link_libraries(tabella_sonda PRIVATE tabella_start)
add_dependencies(tabella_sonda tabella_tests)
add_test(NAME scrivania_wine COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scrivania_wine.sh
                                     $<TARGET_FILE:tabella_sonda> 540)
set_tests_properties(scrivania_wine PROPERTIES TIMEOUT 600)

# Printing with no printer: no print server for Wine to list printers from. The fonts are the
# system's, which only the windows platform reads (it opens no window here).
tabella_test(tst_stampa_windows tabella_print)
target_link_libraries(tst_stampa_windows PRIVATE tabella_printing Qt6::PrintSupport)
add_dependencies(tst_stampa_windows tabella_tests)
set_tests_properties(tst_stampa_windows PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=windows;CUPS_SERVER=/nonexistent/cups.sock")

# A school's policies in the registry, written by reg.exe: alone, as the other programs of the
# build read the same registry.
tabella_test(tst_politiche_windows tabella_start)
add_dependencies(tst_politiche_windows tabella_tests)
set_tests_properties(tst_politiche_windows PROPERTIES RUN_SERIAL ON)

# The voice through Windows' own speech interface, or the words that say there is none.
tabella_test(tst_voce_windows tabella_start)
add_dependencies(tst_voce_windows tabella_tests)
set_tests_properties(tst_voce_windows PROPERTIES RUN_SERIAL ON) # takes the voices away a while

# The windows at the display scales of school computers (96, 120, 144 and 192 dots per inch).
tabella_test(tst_scala_windows tabella_start)
add_dependencies(tst_scala_windows tabella_tests)
set_tests_properties(tst_scala_windows PROPERTIES DISABLED ON) # run by scala_wine.sh
add_test(NAME scala_wine COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scala_wine.sh
                                 $<TARGET_FILE:tst_scala_windows>)
set_tests_properties(scala_wine PROPERTIES TIMEOUT 900 RUN_SERIAL ON)

# The printer's states that Wine passes from a private print server, and the teacher's words.
tabella_test(tst_coda_windows tabella_print)
target_link_libraries(tst_coda_windows PRIVATE tabella_printing Qt6::PrintSupport winspool)
add_dependencies(tst_coda_windows tabella_tests)
set_tests_properties(tst_coda_windows PROPERTIES DISABLED ON) # run by code_wine.sh
add_test(NAME code_wine COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/code_wine.sh
                                $<TARGET_FILE:tst_coda_windows>)
set_tests_properties(code_wine PROPERTIES TIMEOUT 600)
