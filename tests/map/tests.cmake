# map: the map in a real window of other shapes, under Xvfb.
add_test(NAME map.window_fit
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_fit.sh $<TARGET_FILE:candy_grove> ${CMAKE_CURRENT_BINARY_DIR}/map_window_fit)
# COST: one of the longest entries, started first (see tests/levels/tests.cmake).
set_tests_properties(map.window_fit PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 COST 60)
