#include "workbench/DictionaryTools.h"

#include "dictionaries/DictMessages.h"

TToolResult RefuseTool(const char* utf8, const std::string& focus, const std::string& arg) {
  dicmsg::Error(utf8, arg);
  return TToolResult::Stop(focus);
}
