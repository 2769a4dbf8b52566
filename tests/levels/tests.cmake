# The level checker in CI: the README's table matches the level files, and
# every level passes its checks and is won by some seed. The levels are
# played in slices (every tenth level), so each entry stays short under the
# sanitizers, each for the seeds the table claims, and each played row must
# be the table's row, to the last column.
if(TARGET levelcheck)
  add_test(NAME levelcheck_readme
           COMMAND levelcheck --seeds 0 --readme ${CMAKE_SOURCE_DIR}/content/levels/README.md)
  set(LEVELCHECK_SLICES 10)
  math(EXPR last_slice "${LEVELCHECK_SLICES} - 1")
  foreach(slice RANGE ${last_slice})
    add_test(NAME levelcheck_slice${slice} COMMAND levelcheck --seeds-from-readme --readme ${CMAKE_SOURCE_DIR}/content/levels/README.md
                                                   --slice ${slice}/${LEVELCHECK_SLICES})
    # COST: the long entries start first, so on a first run (no timings kept
    # yet) they are not the last ones left running alone.
    set_tests_properties(levelcheck_slice${slice} PROPERTIES TIMEOUT ${GAME_TEST_TIMEOUT} COST 30)
  endforeach()
endif()

# A table whose road is flat (every level won on every seed) is refused with
# the reasons the road rules give.
if(TARGET levelcheck)
  add_test(NAME levelcheck_refuses_a_flat_road
           COMMAND levelcheck --seeds 0 --readme ${CMAKE_CURRENT_LIST_DIR}/flat_road.md)
  set_tests_properties(levelcheck_refuses_a_flat_road PROPERTIES
    PASS_REGULAR_EXPRESSION "quarter 2 of the levels is won as often as the one before.*")
  add_test(NAME levelcheck_refuses_a_road_without_hard_levels
           COMMAND levelcheck --seeds 0 --readme ${CMAKE_CURRENT_LIST_DIR}/flat_road.md)
  set_tests_properties(levelcheck_refuses_a_road_without_hard_levels PROPERTIES
    PASS_REGULAR_EXPRESSION "level 20 ends in 0 and must be a hard one")
endif()

# A guided level whose cut board leaves a taught step impossible on some
# seeds, far past the few the whole play reaches: level 12 with its corners
# cut before its layout was made (shapes.cut(lv, shapes.cut_corners) in
# panel_levels.level12). Its taught steps are played on 64 seeds, and the
# checker names the level, the first seed and the step that cannot be made.
if(TARGET levelcheck)
  add_test(NAME levelcheck_refuses_an_impossible_taught_step
           COMMAND levelcheck --levels 12 --level-file ${CMAKE_CURRENT_LIST_DIR}/level12_corners_cut.json
                              --seeds 0 --guide-seeds 64)
  set_tests_properties(levelcheck_refuses_an_impossible_taught_step PROPERTIES
    PASS_REGULAR_EXPRESSION "level 12: taught steps, seed [0-9]+, step 1: the tutorial let go before this step: its taught swap \\(3, 4\\) with \\(4, 4\\) made no move")
endif()

# Two levels within ten of each other on one board outline: level 21 read
# from the file of level 22 stands on 22's cut board.
if(TARGET levelcheck)
  add_test(NAME levelcheck_refuses_two_near_levels_on_one_outline
           COMMAND levelcheck --levels 21,22 --level-file ${CMAKE_SOURCE_DIR}/content/levels/22.json --seeds 0)
  set_tests_properties(levelcheck_refuses_two_near_levels_on_one_outline PROPERTIES
    PASS_REGULAR_EXPRESSION "levels 21 and 22 stand on the same board outline \\(a cut 9 x 9 square\\): no two levels within ten may share one")
endif()
