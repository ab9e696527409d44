# Embeds message catalogues (key|text .msg files) into a target.
#
#   qev_embed_catalogues(<target> <set> [STATIC_REGISTRATION] <files...>)
#
# Generates catalogues_<set>.cpp with one raw string per file (named after the
# file without .msg) and a function qev::fw::embedded::RegisterCatalogues_<set>().
# The framework calls its own set's function; a module passes
# STATIC_REGISTRATION so that loading its library registers its catalogues,
# which then take precedence over framework defaults of the same name. Once
# the framework has included this file the function is known everywhere:
#   file(GLOB_RECURSE cats CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.msg)
#   qev_embed_catalogues(qev00100 module STATIC_REGISTRATION ${cats})
set(QEV_EMBED_CATALOGUES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_catalogues_script.cmake CACHE INTERNAL "")

function(qev_embed_catalogues target set)
  set(files ${ARGN})
  set(static OFF)
  list(FIND files STATIC_REGISTRATION pos)
  if(NOT pos EQUAL -1)
    list(REMOVE_AT files ${pos})
    set(static ON)
  endif()
  list(SORT files)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/catalogues_${set}.cpp)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/catalogues_${set}.list)
  string(REPLACE ";" "\n" listed "${files}")
  file(WRITE ${list_file}.tmp "${listed}\n")
  file(COPY_FILE ${list_file}.tmp ${list_file} ONLY_IF_DIFFERENT)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DSET=${set} -DLIST=${list_file} -DSTATIC=${static}
            -P ${QEV_EMBED_CATALOGUES_SCRIPT}
    DEPENDS ${files} ${list_file} ${QEV_EMBED_CATALOGUES_SCRIPT}
    COMMENT "Embedding message catalogues (${set})"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
