#include "shell/opstart.h"

#include "closing/un_extravragen.h"
#include "closing/un_lijsteindstand.h"
#include "closing/un_lijstextravragen.h"
#include "consult/un_infosite.h"
#include "consult/un_raadplegen.h"
#include "mailgame/un_deelform.h"
#include "mailgame/un_emailproces.h"
#include "mailgame/un_sendemail.h"
#include "participants/un_lijstdeelnemers.h"
#include "participants/un_lijstverdeling.h"
#include "participants/un_muteren.h"
#include "preparation/un_importrenners.h"
#include "preparation/un_lijstwielrenners.h"
#include "preparation/un_parameters.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "shell/un_nieuw.h"
#include "shell/un_over.h"
#include "shell/un_splash.h"
#include "stages/un_etappeuitslag.h"
#include "stages/un_lijstetappeuitslag.h"
#include "stages/un_lijsttussenstand.h"
#include "stages/un_scrn_etappe.h"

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
    // The stage result screen, shown by "Overzicht" of the stage report's options.
    auto scrnEtappe = std::make_shared<Tfrm_scrn_etappe*>(nullptr);
    return {
        MenuDialoog<Tfrm_deelform>(QStringLiteral("Tfrm_deelform"),
                                   QStringLiteral("mnu_e_deelnemen"), {}, false),
        // Makes its message dialog Tfrm_em_deelname too, whose step of the splash bar this is.
        MenuDialoog<Tfrm_emailproces>(QStringLiteral("Tfrm_emailproces"),
                                      QStringLiteral("mnu_e_ontvangen")),
        MenuDialoog<Tfrm_sendemail>(QStringLiteral("Tfrm_sendemail"),
                                    QStringLiteral("mnu_e_verzenden")),
        GedeeldVenster<Tfrm_scrn_etappe>(QStringLiteral("Tfrm_scrn_etappe"), scrnEtappe),
        MenuDialoog<Tfrm_raadplegen>(QStringLiteral("Tfrm_raadplegen"),
                                     QStringLiteral("mnu_w_raadplegen")),
        // "Infosite genereren" has no window of its own (and no step of the splash bar).
        Venster{QStringLiteral("Infosite"),
                [](Tfrm_hoofd& hoofd) {
                    hoofd.KoppelMenu(QStringLiteral("mnu_e_infosite"),
                                     [&hoofd] { GenereerInfosite(&hoofd, hoofd.Pool()); });
                },
                false},
        MenuDialoog<Tfrm_importrenners>(QStringLiteral("Tfrm_importrenners"),
                                        QStringLiteral("mnu_v_import")),
        MenuDialoog<Tfrm_nieuw>(QStringLiteral("Tfrm_nieuw"), QStringLiteral("mnu_p_nieuw")),
        // The new title and organiser show as soon as the parameters dialog closes.
        MenuDialoog<Tfrm_parameters>(QStringLiteral("Tfrm_parameters"),
                                     QStringLiteral("mnu_v_parameters"),
                                     [](Tfrm_hoofd& hoofd) { hoofd.VulTitels(); }),
        MenuDialoog<Tfrm_ploegen>(QStringLiteral("Tfrm_ploegen"), QStringLiteral("mnu_v_ploegen")),
        MenuDialoog<Tfrm_wielrenners>(QStringLiteral("Tfrm_wielrenners"),
                                      QStringLiteral("mnu_v_wielrenners")),
        MenuDialoog<Tfrm_lijstwielrenners>(QStringLiteral("Tfrm_lijstwielrenners"),
                                           QStringLiteral("mnu_v_lijstwielrenners")),
        MenuDialoogMetVenster<Tfrm_muteren, Tfrm_wielrenners>(QStringLiteral("Tfrm_muteren"),
                                                              QStringLiteral("mnu_d_muteren")),
        MenuDialoog<Tfrm_lijstdeelnemers>(QStringLiteral("Tfrm_lijstdeelnemers"),
                                          QStringLiteral("mnu_d_lijst1")),
        MenuDialoog<Tfrm_lijstverdeling>(QStringLiteral("Tfrm_lijstverdeling"),
                                         QStringLiteral("mnu_d_verdeling")),
        MenuDialoogMetVenster<Tfrm_etappeuitslag, Tfrm_wielrenners>(
            QStringLiteral("Tfrm_etappeuitslag"), QStringLiteral("mnu_w_etappeuitslag")),
        MenuDialoogMet<Tfrm_lijstetappeuitslag>(
            QStringLiteral("Tfrm_lijstetappeuitslag"), QStringLiteral("mnu_w_lijstetappeuitslag"),
            Tfrm_lijstetappeuitslag::ToonScherm{[scrnEtappe](int s, const EtappeOpties& o) {
                if (*scrnEtappe)
                    (*scrnEtappe)->Toon(s, o);
            }}),
        MenuDialoog<Tfrm_lijsttussenstand>(QStringLiteral("Tfrm_lijsttussenstand"),
                                           QStringLiteral("mnu_w_tussenstand")),
        MenuDialoog<Tfrm_extravragen>(QStringLiteral("Tfrm_extravragen"),
                                      QStringLiteral("mnu_a_extravragen")),
        MenuDialoog<Tfrm_lijstextravragen>(QStringLiteral("Tfrm_lijstextravragen"),
                                           QStringLiteral("mnu_a_lijstextravragen")),
        MenuDialoog<Tfrm_lijsteindstand>(QStringLiteral("Tfrm_lijsteindstand"),
                                         QStringLiteral("mnu_a_eindstand")),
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
