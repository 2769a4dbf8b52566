# platform_render: links the executable's helpers and runs the real window under Xvfb.
if(TARGET platform_render_tests)
  target_link_libraries(platform_render_tests PRIVATE app_support)
endif()
add_test(NAME platform_render.window_end_to_end
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_end_to_end.sh $<TARGET_FILE:candy_grove> ${CMAKE_CURRENT_BINARY_DIR}/platform_render_e2e)
set_tests_properties(platform_render.window_end_to_end PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
