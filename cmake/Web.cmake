# The web build (Emscripten): the libraries come from the wasm prefix that scripts/web-prefix.sh
# builds; the game becomes a page (build-web/page/index.html) and the unit tests a program that
# node runs on the machine's own files.
if(NOT MERGELINGS_WEB_PREFIX)
    message(FATAL_ERROR "The web build needs -DMERGELINGS_WEB_PREFIX=<folder from scripts/web-prefix.sh>")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${MERGELINGS_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${MERGELINGS_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${MERGELINGS_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(MERGELINGS_BENCH OFF)
# Debian's node fetches through an experimental API that the generated loader trips over.
set(MERGELINGS_NODE node --no-experimental-fetch)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MERGELINGS_NODE})

# Tests that need a separate process (they start the game binary, directly or through the
# GameProcess helper, or a death test forks): the wasm runtime has no processes.
function(mergelings_web_drop_process_tests list_name)
    set(kept)
    foreach(file ${${list_name}})
        file(READ ${file} text)
        if(NOT text MATCHES "MERGELINGS_BINARY|GameProcess|_DEATH\\(")
            list(APPEND kept ${file})
        endif()
    endforeach()
    set(${list_name} ${kept} PARENT_SCOPE)
endfunction()

# The page and the test program: how each is linked, and how the tests run (one node process
# for the whole suite; a process per test would spend most of the run loading the module).
function(mergelings_web_targets)
    set(page_dir ${CMAKE_BINARY_DIR}/page)
    set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
    set(common_options -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
    set_target_properties(mergelings PROPERTIES
        OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${page_dir}
        LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/page.js")
    target_link_options(mergelings PRIVATE ${common_options}
        -sENVIRONMENT=web -sMINIFY_HTML=0 -lidbfs.js -sFORCE_FILESYSTEM=1
        -sEXPORTED_FUNCTIONS=_main,_mergelings_command,_mergelings_set_safe_area
        -sEXPORTED_RUNTIME_METHODS=ccall,FS,IDBFS,addRunDependency,removeRunDependency
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json"
        "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
        "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
        "SHELL:--preload-file ${font}@${font}"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/data@${CMAKE_SOURCE_DIR}/content/data")
    target_link_options(mergelings_tests PRIVATE ${common_options}
        -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
    add_test(NAME mergelings_tests COMMAND ${MERGELINGS_NODE} $<TARGET_FILE:mergelings_tests>)
    set_tests_properties(mergelings_tests PROPERTIES TIMEOUT 900)
    if(MERGELINGS_WEB_NODE_MODULES)
        add_test(NAME browser_test COMMAND node ${CMAKE_SOURCE_DIR}/web/test/browser_test.cjs
            ${page_dir} ${CMAKE_BINARY_DIR}/browser-test.png)
        set_tests_properties(browser_test PROPERTIES TIMEOUT 300
            ENVIRONMENT "NODE_PATH=${MERGELINGS_WEB_NODE_MODULES}")
    endif()
endfunction()
