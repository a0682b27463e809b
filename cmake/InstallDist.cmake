# Run by `cmake --install` (and by CPack) after the program and the README are installed: lays the
# shipped files of dist/ down in the program folder, keeping the files its user edited or made.
include("${CMAKE_CURRENT_LIST_DIR}/ShippedFiles.cmake")
tessaline_lay_down_shipped("${CMAKE_CURRENT_LIST_DIR}/../dist" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
