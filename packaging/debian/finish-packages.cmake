# Run by cpack after it made the packages (CPACK_PACKAGE_FILES).
foreach(file IN LISTS CPACK_PACKAGE_FILES)
  if(file MATCHES "-dbgsym_[^/]*\\.ddeb$")
    execute_process(COMMAND sh "${CPACK_PXG_FINISH_DBGSYM}" "${file}" "${CPACK_PACKAGE_NAME}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "finishing ${file} failed")
    endif()
  endif()
endforeach()
