# app: the executable's helpers, and the real window run under Xvfb.
add_test(NAME app.window_end_to_end
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_end_to_end.sh $<TARGET_FILE:candy_grove> ${CMAKE_CURRENT_BINARY_DIR}/app_e2e)
set_tests_properties(app.window_end_to_end PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

add_test(NAME app.exit_status
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/exit_status.sh $<TARGET_FILE:candy_grove> ${CMAKE_CURRENT_BINARY_DIR}/app_exit_status)
set_tests_properties(app.exit_status PROPERTIES TIMEOUT 200)

add_test(NAME app.data_folder
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/data_folder.sh $<TARGET_FILE:candy_grove> ${CMAKE_CURRENT_BINARY_DIR}/app_data_folder)
set_tests_properties(app.data_folder PROPERTIES TIMEOUT 120)

add_test(NAME app.bonus_quit
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/bonus_quit.sh $<TARGET_FILE:candy_grove> ${CMAKE_CURRENT_BINARY_DIR}/app_bonus_quit)
set_tests_properties(app.bonus_quit PROPERTIES TIMEOUT 120)

add_test(NAME app.first_win
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/first_win.sh $<TARGET_FILE:candy_grove> ${CMAKE_CURRENT_BINARY_DIR}/app_first_win)
set_tests_properties(app.first_win PROPERTIES TIMEOUT 120)

add_test(NAME app.killed_keeps_prizes
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/killed_keeps_prizes.sh $<TARGET_FILE:candy_grove> ${CMAKE_CURRENT_BINARY_DIR}/app_killed_keeps_prizes)
set_tests_properties(app.killed_keeps_prizes PROPERTIES TIMEOUT 120)
