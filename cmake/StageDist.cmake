# cmake -DSRC=<dist folder> -DDST=<program folder> [-DQUIET=ON] -P StageDist.cmake
# Lays the shipped files of SRC down in DST as an install does (ShippedFiles.cmake): a file the user
# edited stays, with the new version beside it; the five program folders always exist.
include("${CMAKE_CURRENT_LIST_DIR}/ShippedFiles.cmake")
if(QUIET)
    tessaline_lay_down_shipped("${SRC}" "${DST}" QUIET)
else()
    tessaline_lay_down_shipped("${SRC}" "${DST}")
endif()
