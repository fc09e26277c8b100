#include "promo/oDayGame.h"

#include "promo/oLoading.h"

namespace dt {

void oDayGame::onCreate() {
    G().back = 0;
    engine().create<oLoading>(kScreenWidth / 2.0, kScreenHeight / 2.0);
}

}  // namespace dt
