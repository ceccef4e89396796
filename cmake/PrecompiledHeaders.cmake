# Every source parses the same Qt headers; parsing them once per build folder cuts a compile's
# user time by about a quarter (off by default: see the option). One precompiled header per
# family of targets, chosen by the Qt modules a target links (directly or through our
# libraries): GCC uses a precompiled header only where the compiler flags
# and the Qt module macros it was made with are all present, and the data layer must never see
# Qt Widgets declared behind its back. Tests take the family of what they link, like any target.
#
# Call serventa_precompile_headers() once, after every target has been defined.

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

set(precompiled_folder ${CMAKE_CURRENT_LIST_DIR}/precompiled)

function(serventa_add_precompiled_family name header)
  add_library(${name} OBJECT ${precompiled_folder}/Empty.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${precompiled_folder}/${header})
endfunction()

# The Qt modules whose macros a target that links `target` receives: Qt's own modules and what
# our libraries pass on publicly (a private link passes nothing on).
function(serventa_qt_modules_passed_on target out)
  get_property(known GLOBAL PROPERTY serventa_qt_modules_${target} SET)
  if(known)
    get_property(modules GLOBAL PROPERTY serventa_qt_modules_${target})
    set(${out} "${modules}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY serventa_qt_modules_${target} "") # cuts cycles
  set(modules "")
  if(target MATCHES "^Qt6::(.*)$")
    list(APPEND modules ${CMAKE_MATCH_1})
  endif()
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  serventa_qt_modules_of_links("${links}" linked)
  list(APPEND modules ${linked})
  list(REMOVE_DUPLICATES modules)
  set_property(GLOBAL PROPERTY serventa_qt_modules_${target} "${modules}")
  set(${out} "${modules}" PARENT_SCOPE)
endfunction()

function(serventa_qt_modules_of_links links out)
  set(modules "")
  foreach(link IN LISTS links)
    if(link MATCHES "^\\$<|^::@" OR NOT TARGET ${link})
      continue()
    endif()
    serventa_qt_modules_passed_on(${link} linked)
    list(APPEND modules ${linked})
  endforeach()
  set(${out} "${modules}" PARENT_SCOPE)
endfunction()

function(serventa_precompile_headers)
  serventa_add_precompiled_family(precompiled_core Core.h Qt6::Core)
  serventa_add_precompiled_family(precompiled_widgets Widgets.h Qt6::Widgets)
  set(families precompiled_core precompiled_widgets)

  serventa_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target IN_LIST families
        OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    serventa_qt_modules_of_links("${links}" modules)
    if("Widgets" IN_LIST modules)
      target_precompile_headers(${target} REUSE_FROM precompiled_widgets)
    elseif("Core" IN_LIST modules)
      target_precompile_headers(${target} REUSE_FROM precompiled_core)
    endif()
  endforeach()
endfunction()
