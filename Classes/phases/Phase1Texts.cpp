/*
 * Picks the two sign messages for a language: both public functions pass their argument through
 * index(), which turns it into a valid row, and return a pointer into a constant table of eleven
 * string literals.
 */
#include "phases/Phase1Texts.h"

namespace phase1 {
namespace {

// Chinese, French, German, Spanish, Russian, Korean, Japanese, Dutch, Arabic, Hindi, English.
const char* const kFirst[11] = {
    "有会是新出生的孩 \n 子在家庭中。为此，\n 我们需要去医院",
    "il est va être nouveau-né \n dans la famille. pour cela,\n nous devons aller à l'hôpital",
    "es werde neugeborenes Kind in der \n Familie zu sein. dafür brauchen wir, \n um ins Krankenhaus zu gehen",
    "no va a ser niño recién nacido \n en la familia. para eso \n tenemos que ir al hospital",
    "есть будешь новорожденного \n ребенка в семье. для этого \n нам нужно идти в больницу",
    "가족의 새로 태어난 아이가 \n 열릴 예정이다. 그것을 위해\n  우리는 병원에 갈 필요가",
    "家族の中で生まれたばかりの子\nであるつもりがあります。そのために私\nたちは病院に行く必要がある",
    "er komt wel nieuw geboren kind \n in het gezin. voor dat we moeten \n gaan naar het ziekenhuis",
    "هناك سيصبح الطفل المولود\n حديثا في الأسرة. لذلك نحن \nبحاجة الى الذهاب الى المستشفى",
    "परिवार में नवजात बच्चा होने वाला \n है। इसके लिए हम \n अस्पताल ले जाने की जरूरत है",
    "There is gonna be new born \n child in the family. For that \n we need to go to the Hospital",
};

// The rows keep the language order of kFirst, because one index reads both tables.
const char* const kSecond[11] = {
    "首先让我们收拾东西",
    "laisser les choses premier pack",
    "erste packen die Dinge lassen",
    "primero vamos a empacar las cosas",
    "пусть сначала упаковать вещи",
    "먼저 물건을 포장 할 수",
    "最初のものをパックしましょう",
    "eerst laat pack de dingen",
    "أولا اسمحوا حزمة الأشياء",
    "पहले सामान पैक करते हैं",
    "First let pack the things",
};

// Both ends are checked, so -1 and 11 alike give 10, the English row. Adding a language means
// growing both tables and this bound together.
int index(int languageId) { return languageId >= 0 && languageId <= 10 ? languageId : 10; }

}  // namespace

// The pointer refers to a string literal, so it stays valid for the whole run and must not be
// freed.
const char* firstMessage(int languageId) { return kFirst[index(languageId)]; }
const char* secondMessage(int languageId) { return kSecond[index(languageId)]; }

}  // namespace phase1
