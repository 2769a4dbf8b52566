# board: the drawing checks that need a window, in one under Xvfb (they skip without a display).
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME board.window_redraws
           COMMAND ${XVFB_RUN} -a $<TARGET_FILE:board_tests> --gtest_filter=*/*.*/Window)
  # The display's libraries (D-Bus under SDL's X11 video) keep allocations for the life of the process,
  # which the leak check would report as the game's.
  set_tests_properties(board.window_redraws PROPERTIES TIMEOUT ${GAME_TEST_TIMEOUT}
                       ENVIRONMENT "SDL_RENDER_DRIVER=software;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
