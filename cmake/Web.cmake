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
# The page carries no path of the machine that built it: sources are named from the source folder
# (assert messages, debug information) and the game's data is at a relative path, "/content/data"
# in the page's own file system and the source folder's when the tests run from there.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
# Optimised whole at link time, with WebAssembly SIMD (every browser a phone runs has it).
add_compile_options(-flto -msimd128)
add_link_options(-flto -msimd128)
set(MERGELINGS_CONTENT_DIR content/data)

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
# The page is built for a phone's first visit: optimised whole (-O3 with link-time optimisation),
# WebAssembly SIMD, the font cut to the glyphs the game uses; then its icons are drawn by the
# game's renderer, its script minified, its wasm split into the start and the rest, and the
# service worker gets the build's file hashes.
option(MERGELINGS_WEB_PROFILING "Keep function names in the page's wasm for profiling" OFF)
function(mergelings_web_targets)
    set(page_dir ${CMAKE_BINARY_DIR}/page)
    set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
    set(cut_font ${CMAKE_BINARY_DIR}/DejaVuSans-cut.ttf)
    set(common_options -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
    add_custom_command(OUTPUT ${cut_font}
        COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/tools/cut_font.py ${font} ${cut_font}
            ${CMAKE_SOURCE_DIR}
        DEPENDS ${CMAKE_SOURCE_DIR}/web/tools/cut_font.py ${GAME_SOURCES}
        COMMENT "Cutting the font to the game's glyphs" VERBATIM)
    add_custom_target(mergelings_web_font DEPENDS ${cut_font})

    # The icons' painter runs under node on this machine's files.
    add_executable(make_icons ${CMAKE_SOURCE_DIR}/web/tools/MakeIcons.cpp)
    target_link_libraries(make_icons PRIVATE mergelings_app)
    target_link_options(make_icons PRIVATE ${common_options}
        -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

    # The page's own demangler, for the type names the game spells (see the file); the test
    # program runs with it too.
    set(demangler ${CMAKE_SOURCE_DIR}/web/PlainClassDemangler.cpp)
    target_sources(mergelings PRIVATE ${demangler})
    target_sources(mergelings_tests PRIVATE ${demangler})

    # The tools that finish the linked page: a change of one makes the page anew.
    set(page_tools ${CMAKE_SOURCE_DIR}/web/tools/minify_script.cjs
        ${CMAKE_SOURCE_DIR}/web/tools/split_page.cjs ${CMAKE_SOURCE_DIR}/web/tools/finish_page.cjs)
    set_target_properties(mergelings PROPERTIES
        OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${page_dir}
        LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/page.js;${cut_font};${page_tools}")
    add_dependencies(mergelings mergelings_web_font make_icons)
    target_link_options(mergelings PRIVATE ${common_options}
        -sENVIRONMENT=web -sMINIFY_HTML=0 -lidbfs.js -sFORCE_FILESYSTEM=1
        -sEXPORTED_FUNCTIONS=_main,_mergelings_command,_mergelings_frames_resumed,_mergelings_set_safe_area,_mergelings_write_files_now
        -sEXPORTED_RUNTIME_METHODS=ccall,FS,IDBFS,addRunDependency,removeRunDependency
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json"
        "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
        "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
        "SHELL:--preload-file ${cut_font}@${font}"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/data@/content/data")
    if(MERGELINGS_WEB_PROFILING)
        # Function names kept in the wasm, so the browser's profiler names where a frame goes.
        target_link_options(mergelings PRIVATE --profiling-funcs)
    endif()
    # The wasm is split in two where headless Chromium can record the start (it needs
    # playwright-core); elsewhere the page loads it whole.
    set(split_command)
    if(MERGELINGS_WEB_NODE_MODULES)
        set(split_command COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${MERGELINGS_WEB_NODE_MODULES}
            node ${CMAKE_SOURCE_DIR}/web/tools/split_page.cjs ${page_dir})
    endif()
    add_custom_command(TARGET mergelings POST_BUILD
        COMMAND ${MERGELINGS_NODE} $<TARGET_FILE:make_icons> ${page_dir} 192 512
        COMMAND node ${CMAKE_SOURCE_DIR}/web/tools/minify_script.cjs ${page_dir}/index.js
        COMMAND ${CMAKE_COMMAND} -E rm -f ${page_dir}/index.rest.wasm
        ${split_command}
        COMMAND node ${CMAKE_SOURCE_DIR}/web/tools/finish_page.cjs ${page_dir} ${CMAKE_SOURCE_DIR}/web
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)

    target_link_options(mergelings_tests PRIVATE ${common_options}
        -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
    add_test(NAME mergelings_tests COMMAND ${MERGELINGS_NODE} $<TARGET_FILE:mergelings_tests>
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(mergelings_tests PROPERTIES TIMEOUT 900)
    add_test(NAME static_server_test
        COMMAND node ${CMAKE_SOURCE_DIR}/web/test/static_server_test.cjs)
    add_test(NAME page_files_test
        COMMAND node ${CMAKE_SOURCE_DIR}/web/test/page_files_test.cjs ${page_dir} ${CMAKE_SOURCE_DIR}
            ${MERGELINGS_WEB_PREFIX})
    if(MERGELINGS_WEB_NODE_MODULES)
        add_test(NAME browser_test COMMAND node ${CMAKE_SOURCE_DIR}/web/test/browser_test.cjs
            ${page_dir} ${CMAKE_BINARY_DIR}/browser-test.png)
        set_tests_properties(browser_test PROPERTIES TIMEOUT 600
            ENVIRONMENT "NODE_PATH=${MERGELINGS_WEB_NODE_MODULES}")
    endif()
endfunction()
