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
    set_tests_properties(levelcheck_slice${slice} PROPERTIES TIMEOUT ${GAME_TEST_TIMEOUT})
  endforeach()
endif()
