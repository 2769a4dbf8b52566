# editor: the level editor driven by scripted clicks, headless and in a window under Xvfb.
add_test(NAME editor.by_clicks
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/editor_by_clicks.sh $<TARGET_FILE:candy_grove> ${CMAKE_SOURCE_DIR}/content
                 ${CMAKE_CURRENT_BINARY_DIR}/editor_by_clicks)
# COST: one of the longest entries, started first (see tests/levels/tests.cmake).
set_tests_properties(editor.by_clicks PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 200 COST 60)
