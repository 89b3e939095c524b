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
    case TClassicShablon::kKind: return std::make_unique<TClassicShablon>(width, height);
    case TEstonishShablon::kKind: return std::make_unique<TEstonishShablon>(width, height);
    case TSkanwordShablon::kKind: return std::make_unique<TSkanwordShablon>(width, height);
    case TChainwordShablon::kKind: return std::make_unique<TChainwordShablon>(width, height);
    case TJaponishShablon::kKind: return std::make_unique<TJaponishShablon>(width, height);
    case TLineShablon::kKind: return std::make_unique<TLineShablon>(width, height);
    case TFillWordShablon::kKind: return std::make_unique<TFillWordShablon>(width, height);
    case TEnglishShablon::kKind: return std::make_unique<TEnglishShablon>(width, height);
    case TFootBallShablon::kKind: return std::make_unique<TFootBallShablon>(width, height);
    case THoneyShablon::kKind: return std::make_unique<THoneyShablon>(width, height);
    case THoneyShablon_8::kKind: return std::make_unique<THoneyShablon_8>(width, height);
    case TCircleShablon::kKind: return std::make_unique<TCircleShablon>(width, height);
    case TAmericanShablon::kKind: return std::make_unique<TAmericanShablon>(width, height);
    case TKinderShablon::kKind: return std::make_unique<TKinderShablon>(width, height);
    case TSkanwordShablon2::kKind: return std::make_unique<TSkanwordShablon2>(width, height);
    case TCrossChainwordShablon::kKind: return std::make_unique<TCrossChainwordShablon>(width, height);
    case TKnightShablon::kKind: return std::make_unique<TKnightShablon>(width, height);
    case TSkanwordShablon3::kKind: return std::make_unique<TSkanwordShablon3>(width, height);
    case TDiagonalShablon::kKind: return std::make_unique<TDiagonalShablon>(width, height);
    default: return nullptr;
  }
}
