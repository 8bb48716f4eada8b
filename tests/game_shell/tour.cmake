# Runs the shell tour and checks what it did.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data ${OUT}/shots)
# No analytics settings: the hits stay on the machine and read the same everywhere.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=PAVOLUNE_ANALYTICS_ENDPOINT --unset=PAVOLUNE_ANALYTICS_TID
    ${PAVOLUNE} --headless --script ${SCRIPT} --assets ${ASSETS} --data ${OUT}/data
    --shots ${OUT}/shots --trace ${OUT}/trace.jsonl --lang fr
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pavolune exited with ${result}")
endif()
file(READ ${OUT}/trace.jsonl trace)
foreach(expected
    [["ev":"scene","op":"run","name":"SplashActivity"]]
    [["ev":"scene","op":"replace","name":"HelloWorld"]]
    [["ev":"host","method":"call_multilang","arg":"19"]]
    [["ev":"host","method":"call_multilang","arg":"1"]]
    [["text":"LanguageID IsLocalAppLanguage false 1"]]
    [["url":"/collect?v=1&ul=en-us&t=appview&sr=320x480&an=Pavolune&a=190918571&tid=&aid=com.zelvaro.pavolune&cid=Pavolune&_u=.sB&av=1.1&_v=ma1b3&cd=Language_Selection&qt=2500&z=185"]])
  string(FIND "${trace}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the trace lacks ${expected}")
  endif()
endforeach()
string(FIND "${trace}" [["method":"getInstance"]] at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "Back on a closed picker went to the host")
endif()
foreach(shot splash start_screen language_picker start_screen_again)
  if(NOT EXISTS ${OUT}/shots/${shot}.png)
    message(FATAL_ERROR "no screenshot ${shot}.png")
  endif()
endforeach()
