# kavro_add_fake_tool_test(NAME SOURCES ... LIBS ...): a test executable in a folder of its own with a
# stand-in "runtime/ffmpeg/bin/ffmpeg" and "ffprobe" beside it, found the way the application finds
# its shipped tools. The stand-in logs each run and behaves as the test's environment asks
# (testing/fake_tool.sh).
function(kavro_add_fake_tool_test name)
  kavro_add_test(${name} ${ARGN})
  set(app_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_app)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${app_dir})
  file(MAKE_DIRECTORY ${app_dir}/runtime/ffmpeg/bin)
  foreach(tool ffmpeg ffprobe)
    file(COPY_FILE ${PROJECT_SOURCE_DIR}/media/testing/fake_tool.sh ${app_dir}/runtime/ffmpeg/bin/${tool} ONLY_IF_DIFFERENT)
    file(CHMOD ${app_dir}/runtime/ffmpeg/bin/${tool} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endforeach()
endfunction()
