#include "templates/ShablonFactory.h"

#include "templates/ChainwordShablon.h"
#include "templates/CircleShablon.h"
#include "templates/ClassicShablon.h"
#include "templates/DiagonalShablon.h"
#include "templates/EstonishShablon.h"
#include "templates/FillWordShablon.h"
#include "templates/HoneyShablon.h"
#include "templates/JaponishShablon.h"
#include "templates/KinderShablon.h"
#include "templates/KnightShablon.h"
#include "templates/LineShablon.h"
#include "templates/SkanwordShablon.h"

std::unique_ptr<TShablon> CreateShablon(int width, int height, int kind) {
  if (width < 1 || width > kMaxShablonSize || height < 1 || height > kMaxShablonSize) return nullptr;
  switch (kind) {
    case 0: return std::make_unique<TClassicShablon>(width, height);
    case 1: return std::make_unique<TEstonishShablon>(width, height);
    case 2: return std::make_unique<TSkanwordShablon>(width, height);
    case 3: return std::make_unique<TChainwordShablon>(width, height);
    case 4: return std::make_unique<TJaponishShablon>(width, height);
    case 5: return std::make_unique<TLineShablon>(width, height);
    case 6: return std::make_unique<TFillWordShablon>(width, height);
    case 7: return std::make_unique<TEnglishShablon>(width, height);
    case 8: return std::make_unique<TFootBallShablon>(width, height);
    case 9: return std::make_unique<THoneyShablon>(width, height);
    case 10: return std::make_unique<THoneyShablon_8>(width, height);
    case 11: return std::make_unique<TCircleShablon>(width, height);
    case 12: return std::make_unique<TAmericanShablon>(width, height);
    case 13: return std::make_unique<TKinderShablon>(width, height);
    case 14: return std::make_unique<TSkanwordShablon2>(width, height);
    case 15: return std::make_unique<TCrossChainwordShablon>(width, height);
    case 16: return std::make_unique<TKnightShablon>(width, height);
    case 17: return std::make_unique<TSkanwordShablon3>(width, height);
    case 18: return std::make_unique<TDiagonalShablon>(width, height);
    default: return nullptr;
  }
}
