#include "marketplace/city_marketplace_util.h"

#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "ui_common/info_dlg_params.h"

namespace city::marketplace {

void show_marketplace_info_dlg()
{
    // The letter after "CityMarketplace" in these keys is a Cyrillic Es, as the string table has them.
    show_dialog(info_dlg_3_cells,
        info_dlg_params{
            .m_title = tr("*CityMarketplacePromoCaption", "Marketplace"),
            .m_vector_plates =
                {
                    {"*CityMarketplaceСompetitionAboutCell1", "Buy materials at global marketplace",
                        "marketplace_exchange_info_0"},
                    {"*CityMarketplaceСompetitionAboutCell2", "Sell materials at own marketplace",
                        "marketplace_exchange_info_1"},
                    {"*CityMarketplaceСompetitionAboutCell3", "Promote your offers to get proffit",
                        "marketplace_exchange_info_2"},
                },
        });
}

} // namespace city::marketplace
