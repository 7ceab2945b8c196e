# The names of liborvek's exports, read from their one list in orvek/orvek_api.h
# (ORVEK_EXPORT_LIST, one X(name, result, (parameters)) per function). CMake runs again when the
# header changes.
function(orvek_export_names out)
    set(header ${PROJECT_SOURCE_DIR}/orvek/orvek_api.h)
    file(READ ${header} text)
    string(REGEX MATCHALL "X\\(Orvek_[A-Za-z0-9_]+," entries "${text}")
    set(names "")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^X\\((Orvek_[A-Za-z0-9_]+),$" "\\1" name "${entry}")
        list(APPEND names ${name})
    endforeach()
    if(NOT names)
        message(FATAL_ERROR "no exports found in ${header}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    set(${out} ${names} PARENT_SCOPE)
endfunction()
