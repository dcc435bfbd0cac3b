// SPDX-License-Identifier: MIT
#include "conditions/filter_navigator.h"

namespace quor {

TQuorDBNavigator::TQuorDBNavigator(QWidget* parent) : TDBNavigator(parent) {}

TQuorDBNavigator::~TQuorDBNavigator() = default;

void TQuorDBNavigator::ButtonClick(TNavigateBtn button) {
  TQuor* quor = QuorComp();
  if (filtered_ && quor && !IsBlankExpression(quor->Expression())) {
    // The moves work on the component's own dataset, which should be the one of the
    // navigator's data source for the two to agree.
    switch (button) {
      case TNavigateBtn::nbFirst: quor->GotoFirst(); return;
      case TNavigateBtn::nbPrior: quor->GotoPrior(); return;
      case TNavigateBtn::nbNext: quor->GotoNext(); return;
      case TNavigateBtn::nbLast: quor->GotoLast(); return;
      default: break;
    }
  }
  BtnClick(button);
}

}  // namespace quor
