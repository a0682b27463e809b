# Lays the shipped files (dist/) down in a program folder without losing what its user edited or made.
#
# tessaline_lay_down_shipped(<dist folder> <program folder> [QUIET])
#
# Each shipped file is written where no file of that name is, or where the file there is byte for
# byte a version that was shipped: one the program folder's record (.tessaline-shipped, a hidden file
# the program never reads) names, or one of ShippedVersions.txt (the versions shipped before folders
# kept a record). Any other file there is the user's: it stays as it is, and the shipped version is
# written beside it as "<name>.new" (no list of the program shows such a name: the lists show *.scr,
# *.lsp, *.dvb, *.txt, *.lst ...), which the install reports. A link or a folder at a shipped file's
# name is left alone the same way. No other file of the program folder is touched. A write goes to a
# temporary file beside its target that then replaces it, so a failed write leaves the old file. The
# failures are reported together at the end, and the install fails with them.
# QUIET reports only what was kept and what failed (the build's staging).

set(TESSALINE_PROGRAM_FOLDERS DATA SCRIPTS SCRIPTS-SIMPLE LISP BACKUP)
set(TESSALINE_SHIPPED_RECORD .tessaline-shipped)

# "<sha256>  <path under the program folder>" of every line of `file` that has that form.
function(_tessaline_read_versions file out)
    set(versions "")
    if(EXISTS "${file}" AND NOT IS_SYMLINK "${file}" AND NOT IS_DIRECTORY "${file}")
        file(STRINGS "${file}" lines)
        foreach(line IN LISTS lines)
            if(line MATCHES "^([0-9a-f]+)  (.+)$")
                list(APPEND versions "${CMAKE_MATCH_1}  ${CMAKE_MATCH_2}")
            endif()
        endforeach()
    endif()
    set(${out} "${versions}" PARENT_SCOPE)
endfunction()

# The SHA-256 of a regular file; empty for anything that cannot be read at once (a pipe, a device
# that blocks: the read has a time limit).
function(_tessaline_file_hash file out)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E sha256sum "${file}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_QUIET TIMEOUT 20)
    if(rc STREQUAL "0" AND text MATCHES "^([0-9a-f]+) ")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# Copies `from` to `to` through a temporary file beside `to`; `error` is empty when it went through.
function(_tessaline_replace from to error)
    set(temporary "${to}.tessaline-install")
    file(REMOVE "${temporary}")
    file(COPY_FILE "${from}" "${temporary}" RESULT copied)
    if(NOT copied STREQUAL "0")
        file(REMOVE "${temporary}")
        set(${error} "${copied}" PARENT_SCOPE)
        return()
    endif()
    file(RENAME "${temporary}" "${to}" RESULT renamed)
    if(NOT renamed STREQUAL "0")
        file(REMOVE "${temporary}")
        set(${error} "${renamed}" PARENT_SCOPE)
        return()
    endif()
    set(${error} "" PARENT_SCOPE)
endfunction()

function(tessaline_lay_down_shipped src dst)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "QUIET" "" "")
    foreach(sub IN LISTS TESSALINE_PROGRAM_FOLDERS)
        file(MAKE_DIRECTORY "${dst}/${sub}")
    endforeach()
    set(record "${dst}/${TESSALINE_SHIPPED_RECORD}")
    _tessaline_read_versions("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ShippedVersions.txt" history)
    _tessaline_read_versions("${record}" recorded)
    set(shipped ${history} ${recorded})
    set(failures "")

    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${src}" "${src}/*")
    list(FILTER files EXCLUDE REGEX "(^|/)\\.gitkeep$")
    list(SORT files)
    foreach(rel IN LISTS files)
        file(SHA256 "${src}/${rel}" new)
        list(APPEND recorded "${new}  ${rel}")
        set(target "${dst}/${rel}")
        get_filename_component(folder "${target}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")

        set(action beside)
        if(NOT IS_SYMLINK "${target}" AND NOT EXISTS "${target}")
            set(action "Installing")
        elseif(NOT IS_SYMLINK "${target}" AND NOT IS_DIRECTORY "${target}")
            _tessaline_file_hash("${target}" old)
            list(FIND shipped "${old}  ${rel}" known)
            if(old STREQUAL new)
                set(action "Up-to-date")
            elseif(NOT old STREQUAL "" AND known GREATER -1)
                set(action "Updating")
            endif()
        endif()

        if(action STREQUAL "Up-to-date")
            if(NOT ARG_QUIET)
                message(STATUS "Up-to-date: ${target}")
            endif()
        elseif(action STREQUAL "beside")
            _tessaline_replace("${src}/${rel}" "${target}.new" error)
            if(error STREQUAL "")
                message(NOTICE "-- Kept your edited ${target}; the new shipped version is beside it: ${target}.new")
            else()
                list(APPEND failures "Kept your edited ${target}, but its new version ${target}.new could not be written: ${error}")
            endif()
        else()
            _tessaline_replace("${src}/${rel}" "${target}" error)
            if(error STREQUAL "")
                if(NOT ARG_QUIET)
                    message(STATUS "${action}: ${target}")
                endif()
            else()
                list(APPEND failures "${target} could not be written: ${error}")
            endif()
        endif()
    endforeach()

    # The record keeps every version it ever named: a later install still knows them as shipped.
    list(REMOVE_DUPLICATES recorded)
    list(SORT recorded)
    list(JOIN recorded "\n" lines)
    set(temporary "${record}.tessaline-install")
    file(REMOVE "${temporary}")
    file(WRITE "${temporary}"
        "# The shipped files' versions this folder was given; an update replaces a file that is one of them.\n"
        "${lines}\n")
    file(RENAME "${temporary}" "${record}" RESULT renamed)
    if(NOT renamed STREQUAL "0")
        file(REMOVE "${temporary}")
        list(APPEND failures "${record} could not be written: ${renamed}")
    endif()

    if(failures)
        list(JOIN failures "\n  " text)
        message(FATAL_ERROR "The shipped files were not all laid down:\n  ${text}")
    endif()
endfunction()
