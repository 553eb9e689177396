# The libraries a Windows program of the project needs beside it: Qt's, the plugins Qt loads
# from the program's folder, and the compiler's own run-time libraries. Windows finds them
# next to the program; nothing is looked for elsewhere.
file(GLOB tabella_gcc_runtime_dir LIST_DIRECTORIES true /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
set(TABELLA_COMPILER_DLLS
    ${tabella_gcc_runtime_dir}/libgcc_s_seh-1.dll
    ${tabella_gcc_runtime_dir}/libstdc++-6.dll
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)

# tabella_windows_runtime(TARGET DIR [COMPILER] MODULES... PLUGINS ...): before TARGET builds,
# copies the compiler's libraries (COMPILER), Qt's Qt6<MODULE>.dll and each plugin
# ("platforms/qwindows") into DIR.
function(tabella_windows_runtime target dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "COMPILER" "" "MODULES;PLUGINS")
    set(outputs)
    set(commands)
    set(compiler)
    if(arg_COMPILER)
        set(compiler ${TABELLA_COMPILER_DLLS})
    endif()
    foreach(file ${compiler})
        get_filename_component(name ${file} NAME)
        list(APPEND outputs ${dir}/${name})
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${dir}/${name})
    endforeach()
    foreach(module ${arg_MODULES})
        list(APPEND outputs ${dir}/Qt6${module}.dll)
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
             ${QT6_INSTALL_PREFIX}/bin/Qt6${module}.dll ${dir}/Qt6${module}.dll)
    endforeach()
    foreach(plugin ${arg_PLUGINS})
        get_filename_component(kind ${plugin} DIRECTORY)
        list(APPEND outputs ${dir}/${plugin}.dll)
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/${kind}
             COMMAND ${CMAKE_COMMAND} -E copy_if_different
             ${QT6_INSTALL_PREFIX}/plugins/${plugin}.dll ${dir}/${plugin}.dll)
    endforeach()
    add_custom_command(OUTPUT ${outputs} ${commands} VERBATIM)
    add_custom_target(${target}_runtime DEPENDS ${outputs})
    add_dependencies(${target} ${target}_runtime)
endfunction()

# What the program itself needs: the windows platform and its style; the print support.
set(TABELLA_QT_MODULES Core Gui Widgets PrintSupport)
set(TABELLA_QT_PLUGINS platforms/qwindows styles/qwindowsvistastyle)
