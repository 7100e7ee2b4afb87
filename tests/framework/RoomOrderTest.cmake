cmake_minimum_required(VERSION 3.25)

# The configure-time check of the room link order, run under `cmake -P`. Without CASE it runs each case below in
# a cmake process of its own (the check stops its process on a fault) and compares the outcome with the table.
# ROOM_ORDER is the path of cmake/RoomOrder.cmake.

set(order vt_engine vt_data vt_cards "vt_shop,vt_events" vt_app)

if(DEFINED CASE)
    include(${ROOM_ORDER})
    vt_record_room_links(vt_engine Threads::Threads)
    vt_record_room_links(vt_data vt_engine)
    if(CASE STREQUAL "downwards")
        vt_record_room_links(vt_cards vt_data vt_engine PkgConfig::SDL2)
        vt_record_room_links(vt_events vt_cards)
        vt_record_room_links(vt_shop vt_cards vt_data)
        vt_record_room_links(vt_app vt_shop vt_events)
    elseif(CASE STREQUAL "upwards")
        vt_record_room_links(vt_cards vt_events vt_data)
        vt_record_room_links(vt_events vt_data)
    elseif(CASE STREQUAL "beside")
        vt_record_room_links(vt_shop vt_events)
    elseif(CASE STREQUAL "itself")
        vt_record_room_links(vt_cards vt_cards)
    elseif(CASE STREQUAL "unplaced")
        vt_record_room_links(vt_devtools vt_data)
    endif()
    vt_check_room_order(${order})
    return()
endif()

# Each case: its name, whether the configure goes on, and what the message must name when it stops.
set(cases
    "downwards|pass|"
    "upwards|fail|vt_cards links vt_events, which is not below it"
    "beside|fail|vt_shop links vt_events, which is not below it"
    "itself|fail|vt_cards links vt_cards, which is not below it"
    "unplaced|fail|vt_devtools has no place in the link order")
set(failures "")
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 expected)
    list(GET fields 2 named)
    execute_process(COMMAND ${CMAKE_COMMAND} -DCASE=${name} -DROOM_ORDER=${ROOM_ORDER} -P ${CMAKE_CURRENT_LIST_FILE}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    # The message is wrapped to the terminal's width; joined again before it is searched.
    string(REGEX REPLACE "[ \n]+" " " err "${err}")
    if(expected STREQUAL "pass" AND NOT code EQUAL 0)
        list(APPEND failures "${name}: stopped: ${err}")
    elseif(expected STREQUAL "fail" AND code EQUAL 0)
        list(APPEND failures "${name}: went on")
    elseif(expected STREQUAL "fail" AND NOT err MATCHES "${named}")
        list(APPEND failures "${name}: the message does not say '${named}': ${err}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" shown)
    message(FATAL_ERROR "${shown}")
endif()
