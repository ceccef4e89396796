# Every target's automatic moc step runs moc through moc-own-headers.sh, which gives it this
# tree's include folders alone (why: see the script). Call serventa_moc_own_headers() once,
# after every target has been defined.

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

function(serventa_moc_own_headers)
  get_target_property(moc_path Qt6::moc LOCATION)
  set(wrapper ${CMAKE_BINARY_DIR}/moc-own-headers.sh)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-own-headers.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
  serventa_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
    endif()
  endforeach()
endfunction()
