#include "shell/opstart.h"

#include "shell/un_nieuw.h"
#include "shell/un_over.h"
#include "shell/un_splash.h"

namespace koersgok {

std::vector<Venster> Vensters() {
    // The order of creation: first the participation-form and mailbox dialogs (Tfrm_deelform,
    // Tfrm_emailproces, without a step of the splash bar), then Tfrm_em_deelname,
    // Tfrm_sendemail, Tfrm_scrn_etappe, Tfrm_raadplegen, Tfrm_importrenners, the reports
    // (Tqr_lijstwielrenners, Tqr_etappe, Tqr_deelnemers, Tqr_tussenstand, Tqr_lijstextra,
    // Tqr_eindstand, Tqr_verdeling), Tfrm_nieuw, Tfrm_parameters, Tfrm_ploegen,
    // Tfrm_wielrenners, Tfrm_lijstwielrenners, Tfrm_muteren, Tfrm_lijstdeelnemers,
    // Tfrm_lijstverdeling, Tfrm_etappeuitslag, Tfrm_lijstetappeuitslag, Tfrm_lijsttussenstand,
    // Tfrm_extravragen, Tfrm_lijstextravragen, Tfrm_lijsteindstand and last Tfrm_over.
    // A window is added here with one line, in its place in that order.
    return {
        MenuDialoog<Tfrm_nieuw>(QStringLiteral("Tfrm_nieuw"), QStringLiteral("mnu_p_nieuw")),
        MenuDialoog<Tfrm_over>(QStringLiteral("Tfrm_over"), QStringLiteral("mnu_h_over")),
    };
}

std::unique_ptr<Tfrm_hoofd> StartOp(Poule& pool, const std::vector<Venster>& vensters) {
    auto splash = std::make_unique<Tfrm_splash>();
    splash->Toon();
    auto hoofd = std::make_unique<Tfrm_hoofd>(pool);
    for (const Venster& v : vensters) {
        v.maak(*hoofd);
        if (v.voortgang)
            splash->Stap(3);
    }
    splash->hide();
    return hoofd;
}

} // namespace koersgok
