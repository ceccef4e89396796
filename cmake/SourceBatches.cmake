# Each target's sources compile in batches of sixteen, as CMake's unity build would batch them,
# but in batch files of our own that name each source by its path in the clone (CMake before 3.32
# names it by its absolute path). A batch file is then the same text in every clone, wherever it
# lies, and the compiler cache shares its object between clones at different paths: a moved or
# second clone rebuilds from the cache. The batched sources stay in their targets, marked as not
# compiled on their own, so that automoc still reads them for their `#include "moc_Name.cpp"`.
#
# A target takes part when its UNITY_BUILD property is on (CMAKE_UNITY_BUILD where it was
# defined); as in CMake's unity build, a source with SKIP_UNITY_BUILD_INCLUSION or settings of its
# own (definitions, options, include folders) compiles on its own. Call
# serventa_batch_sources() once, after every target has been defined.

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

function(serventa_batch_sources)
  serventa_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_target_property(sources ${target} SOURCES)
    get_target_property(batch_size ${target} UNITY_BUILD_BATCH_SIZE)

    set(batchable "")
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${path} NORMALIZE in_tree)
      set(own_settings FALSE)
      foreach(property IN ITEMS SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS
          COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(value ${path} DIRECTORY ${source_dir} ${property})
        if(value)
          set(own_settings TRUE)
        endif()
      endforeach()
      if(in_tree AND NOT own_settings)
        list(APPEND batchable ${path})
      endif()
    endforeach()
    list(LENGTH batchable count)
    if(count LESS 2)
      continue()
    endif()

    set(batch 0)
    set(text "")
    set(in_batch 0)
    set(batch_files "")
    foreach(path IN LISTS batchable)
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
      string(APPEND text "#include \"${relative}\"\n")
      math(EXPR in_batch "${in_batch} + 1")
      if(in_batch EQUAL batch_size)
        serventa_write_batch(${binary_dir}/${target}_batches/batch_${batch}.cpp "${text}")
        list(APPEND batch_files ${binary_dir}/${target}_batches/batch_${batch}.cpp)
        math(EXPR batch "${batch} + 1")
        set(text "")
        set(in_batch 0)
      endif()
    endforeach()
    if(in_batch GREATER 0)
      serventa_write_batch(${binary_dir}/${target}_batches/batch_${batch}.cpp "${text}")
      list(APPEND batch_files ${binary_dir}/${target}_batches/batch_${batch}.cpp)
    endif()

    set_source_files_properties(${batchable} DIRECTORY ${source_dir} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batch_files})
    # The batch files' includes are found from the clone's top; ccache hashes this option
    # relative to the clone too.
    target_compile_options(${target} PRIVATE -iquote ${CMAKE_SOURCE_DIR})
  endforeach()
endfunction()

# A batch file is rewritten only when its list changed, so that a configure recompiles nothing.
function(serventa_write_batch file text)
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()
