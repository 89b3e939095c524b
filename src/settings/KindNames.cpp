#include "settings/KindNames.h"

#include "settings/Language.h"

std::array<std::string, TemplateKindCount> TemplateKindNames;
std::array<std::string, CrosswordKindCount> CrosswordKindNames;

const std::array<int, TemplateKindCount> TemplateKindNameIds = {
    65065, 65066, 65067, 65068, 65069, 65070, 65071, 65040, 65041, 65042,
    65043, 65044, 65045, 65010, 64990, 64974, 64931, 64925, 64904,
};
const std::array<int, CrosswordKindCount> CrosswordKindNameIds = {
    65105, 65106, 65107, 65108, 65109, 65110, 65111, 65112, 65113,
    65114, 65115, 65045, 65010, 64990, 64974, 64931, 64925, 64904,
};

void LoadKindNames() {
  for (int i = 0; i < CrosswordKindCount; ++i) CrosswordKindNames[i] = ResStr(CrosswordKindNameIds[i]);
  for (int i = 0; i < TemplateKindCount; ++i) TemplateKindNames[i] = ResStr(TemplateKindNameIds[i]);
}

int TemplateKindByName(std::string_view name) {
  for (int i = 0; i < TemplateKindCount; ++i)
    if (TemplateKindNames[i] == name) return i;
  return -1;
}
