#include "templates/KletkaForm.h"

#include <string>

#include "platform/IniFile.h"

TKletkaForm DefaultKletkaForm() { return TKletkaForm{}; }

void ReadKletkaForm(const IniFile& ini, std::string_view section, std::string_view prefix, TKletkaForm& form) {
  form = DefaultKletkaForm();
  const std::string p(prefix);
  auto has = [&](const char* key) { return ini.ValueExists(section, p + key); };
  auto num = [&](const char* key, int32_t& field) {
    if (has(key)) field = ini.ReadInteger(section, p + key, 0);
  };
  auto byte = [&](const char* key, uint8_t& field) {
    if (has(key)) field = static_cast<uint8_t>(ini.ReadInteger(section, p + key, 0));
  };
  auto str = [&](const char* key, std::string& field) {
    if (has(key)) field = ini.ReadString(section, p + key, "");
  };
  byte("IMPORTTYPE", form.ImportType);
  byte("FORM", form.Shape);
  num("PARAM1", form.Param1);
  num("PARAM2", form.Param2);
  num("PARAM3", form.Param3);
  num("PARAM4", form.Param4);
  str("FILE1", form.File1);
  str("FILE2", form.File2);
  str("SCRIPTFILE", form.ScriptFile);
}

void WriteKletkaForm(IniFile& ini, std::string_view section, std::string_view prefix, const TKletkaForm& form) {
  const std::string p(prefix);
  ini.WriteInteger(section, p + "IMPORTTYPE", form.ImportType);
  ini.WriteInteger(section, p + "FORM", form.Shape);
  ini.WriteInteger(section, p + "PARAM1", form.Param1);
  ini.WriteInteger(section, p + "PARAM2", form.Param2);
  ini.WriteInteger(section, p + "PARAM3", form.Param3);
  ini.WriteInteger(section, p + "PARAM4", form.Param4);
  ini.WriteString(section, p + "FILE1", form.File1);
  ini.WriteString(section, p + "FILE2", form.File2);
  ini.WriteString(section, p + "SCRIPTFILE", form.ScriptFile);
}
