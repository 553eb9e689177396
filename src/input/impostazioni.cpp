/*
 * Reads and writes the scanning settings in an INI file under the group "scansione/", and applies
 * the settings that the school locks. Named choices are stored as words and mapped through small
 * name tables. Times are stored as seconds with one decimal and held as milliseconds. Each value
 * read is checked and clamped, and every problem adds an Italian warning and keeps the default.
 * Locked settings are copied from the system-scope file and PoliticheDelSistema into a temporary
 * file, so they go through the same checks, and are then laid over the user's values key by key.
 */
#include "input/impostazioni.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ingresso {

// Compares each field. A field added to TempiScansione must be added here too, or two different
// settings would compare equal.
bool operator==(const TempiScansione& a, const TempiScansione& b) {
    return a.scansione == b.scansione && a.pausaPrimo == b.pausaPrimo && a.giri == b.giri &&
           a.tenuta == b.tenuta && a.ignoraRipetizioni == b.ignoraRipetizioni && a.sosta == b.sosta;
}

// Compares each field, the nested times through the operator above, with the same rule for new
// fields.
bool operator==(const ImpostazioniScansione& a, const ImpostazioniScansione& b) {
    return a.modo == b.modo && a.interruttore == b.interruttore && a.tasto == b.tasto &&
           a.tempi == b.tempi && a.cornice == b.cornice && a.voce == b.voce &&
           a.ticchettio == b.ticchettio && a.gruppi == b.gruppi && a.avanza == b.avanza &&
           a.sceglie == b.sceglie && a.sostaPuntatore == b.sostaPuntatore &&
           a.tolleranza == b.tolleranza && a.ripetiSenzaUscire == b.ripetiSenzaUscire;
}

// The rounds are a count, 0 standing for "never"; the others are times.
const Intervallo kTempi[6] = {
    {"scansione", &TempiScansione::scansione, 500, 10000},
    {"pausa_primo", &TempiScansione::pausaPrimo, 0, 5000},
    {"giri", &TempiScansione::giri, 0, 10},
    {"tenuta", &TempiScansione::tenuta, 0, 2000},
    {"ignora_ripetizioni", &TempiScansione::ignoraRipetizioni, 0, 3000},
    {"sosta", &TempiScansione::sosta, 500, 10000},
};

namespace {

// Every key lives under this prefix. LeggiImpostazioni also uses it to tell whether a file holds
// these settings at all.
const QString kGruppo = QStringLiteral("scansione/");

// A word as written in the file, and the number it stands for.
struct Nome {
    const char* testo;
    int valore;
};
// Words are matched after trimming and lowering case, so "Automatica " reads as automatica.
constexpr Nome kModi[] = {{"manuale", int(ModoScansione::Manuale)},
                          {"automatica", int(ModoScansione::Automatica)},
                          {"passo", int(ModoScansione::Passo)},
                          {"inversa", int(ModoScansione::Inversa)},
                          {"puntamento", int(ModoScansione::Puntamento)}};
// "uscita" stands for false and "sosta" for true, matching the bool turned into an int when
// reading and writing.
constexpr Nome kDopoPressione[] = {{"uscita", 0}, {"sosta", 1}};
constexpr Nome kInterruttori[] = {{"qualsiasi", int(Interruttore::Qualsiasi)},
                                  {"tasto", int(Interruttore::TastoImparato)},
                                  {"mouse", int(Interruttore::SoloMouse)}};

// A missing key gives the default without a warning, and an unknown word gives the default with
// one. The warning indexes nomi with the default, so the default must also be a valid position in
// the table.
template <std::size_t N>
int LeggiNome(QSettings& file, const char* chiave, const Nome (&nomi)[N], int predefinito,
              QStringList* avvisi) {
    const QString k = kGruppo + QLatin1String(chiave);
    if (!file.contains(k)) {
        return predefinito;
    }
    const QString v = file.value(k).toString().trimmed().toLower();
    for (const Nome& n : nomi) {
        if (v == QLatin1String(n.testo)) {
            return n.valore;
        }
    }
    avvisi->append(QStringLiteral("%1 = \u00ab%2\u00bb non \u00e8 un valore conosciuto: uso "
                                  "\u00ab%3\u00bb")
                       .arg(k, v, QLatin1String(nomi[predefinito].testo)));
    return predefinito;
}

// The word for a value. A value not in the table is written as the table's first word.
template <std::size_t N> QString NomeDi(const Nome (&nomi)[N], int valore) {
    for (const Nome& n : nomi) {
        if (n.valore == valore) {
            return QLatin1String(n.testo);
        }
    }
    return QLatin1String(nomi[0].testo);
}

// A number within its range: a time in seconds (kept to the tenth), or a count.
int LeggiNumero(QSettings& file, const QString& k, bool secondi, int minimo, int massimo,
                int predefinito, QStringList* avvisi) {
    if (!file.contains(k)) {
        return predefinito;
    }
    bool ok = false;
    // The value is read as text and parsed as a double, so both "2" and "2.5" are accepted. NaN
    // and infinity are treated like text that is not a number.
    const double letto = file.value(k).toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(letto)) {
        avvisi->append(QStringLiteral("%1 = \u00ab%2\u00bb non \u00e8 un numero: uso il valore "
                                      "predefinito")
                           .arg(k, file.value(k).toString()));
        return predefinito;
    }
    // Seconds become milliseconds rounded to a tenth: 1.27 gives round(12.7) = 13, times 100 =
    // 1300. Counts are rounded to the nearest whole number.
    const double valore = secondi ? std::round(letto * 10) * 100 : std::round(letto);
    const double tenuto = std::clamp(valore, double(minimo), double(massimo));
    // A warning is added only when clamping changed the value; rounding alone gives none. For
    // example, scansione = 0.3 reads as 300, below 500, so 500 is kept and the warning says 0.5.
    if (tenuto != valore) {
        avvisi->append(QStringLiteral("%1 = %2 \u00e8 fuori dall'intervallo: uso %3")
                           .arg(k, file.value(k).toString(),
                                secondi ? QString::number(tenuto / 1000, 'f', 1)
                                        : QString::number(int(tenuto))));
    }
    return int(tenuto);
}

// Accepts the words QSettings writes for a bool as well as Italian yes and no. Anything else keeps
// the default with a warning.
bool LeggiSiNo(QSettings& file, const char* chiave, bool predefinito, QStringList* avvisi) {
    const QString k = kGruppo + QLatin1String(chiave);
    if (!file.contains(k)) {
        return predefinito;
    }
    const QString v = file.value(k).toString().trimmed().toLower();
    if (v == u"true" || v == u"1" || v == u"si" || v == u"s\u00ec") {
        return true;
    }
    if (v == u"false" || v == u"0" || v == u"no") {
        return false;
    }
    avvisi->append(QStringLiteral("%1 = \u00ab%2\u00bb non \u00e8 s\u00ec o no: uso il valore "
                                  "predefinito")
                       .arg(k, v));
    return predefinito;
}

} // namespace

ImpostazioniScansione LeggiImpostazioni(QSettings& file, QStringList* avvisi) {
    QStringList scartati;
    // A null list is allowed: the warnings then go to a local list and are dropped.
    if (avvisi == nullptr) {
        avvisi = &scartati;
    }
    const QFileInfo nome(file.fileName());
    // A missing or empty file gives no warning. A non-empty file with no key under the prefix is
    // reported as unreadable, though each key is still read below.
    const bool vuoto = !nome.exists() || nome.size() == 0;
    const QStringList chiavi = file.allKeys();
    const bool nostre = std::any_of(chiavi.cbegin(), chiavi.cend(),
                                    [](const QString& k) { return k.startsWith(kGruppo); });
    if (file.status() == QSettings::FormatError || (!vuoto && !nostre)) {
        avvisi->append(QStringLiteral("il file %1 non \u00e8 leggibile come impostazioni: uso i "
                                      "valori predefiniti")
                           .arg(file.fileName()));
    }
    // d holds the defaults from the struct's initialisers, and each field falls back to its own
    // default.
    const ImpostazioniScansione d;
    ImpostazioniScansione v;
    v.modo = ModoScansione(LeggiNome(file, "modo", kModi, int(d.modo), avvisi));
    v.interruttore =
        Interruttore(LeggiNome(file, "interruttore", kInterruttori, int(d.interruttore), avvisi));
    v.tasto = LeggiNumero(file, kGruppo + QStringLiteral("tasto"), false, 0, 255, d.tasto, avvisi);
    for (const Intervallo& i : kTempi) {
        // Only "giri" is a count; every other entry of kTempi is a time in seconds.
        const bool secondi = qstrcmp(i.chiave, "giri") != 0;
        // The member pointer picks the field of v.tempi, so one loop reads all six entries of
        // kTempi.
        v.tempi.*i.campo = LeggiNumero(file, kGruppo + QLatin1String(i.chiave), secondi, i.minimo,
                                       i.massimo, d.tempi.*i.campo, avvisi);
    }
    v.cornice = LeggiNumero(file, kGruppo + QStringLiteral("cornice"), false, kCorniceMinima,
                            kCorniceMassima, d.cornice, avvisi);
    v.voce = LeggiSiNo(file, "voce", d.voce, avvisi);
    v.ticchettio = LeggiSiNo(file, "ticchettio", d.ticchettio, avvisi);
    v.gruppi = LeggiSiNo(file, "gruppi", d.gruppi, avvisi);
    v.avanza =
        LeggiNumero(file, kGruppo + QStringLiteral("avanza"), false, 0, 255, d.avanza, avvisi);
    v.sceglie =
        LeggiNumero(file, kGruppo + QStringLiteral("sceglie"), false, 0, 255, d.sceglie, avvisi);
    v.sostaPuntatore =
        LeggiNumero(file, kGruppo + QStringLiteral("puntatore_sosta"), true, kSostaPuntatoreMinima,
                    kSostaPuntatoreMassima, d.sostaPuntatore, avvisi);
    v.tolleranza = LeggiNumero(file, kGruppo + QStringLiteral("puntatore_tolleranza"), false, 0,
                               kTolleranzaMassima, d.tolleranza, avvisi);
    v.ripetiSenzaUscire =
        LeggiNome(file, "puntatore_dopo", kDopoPressione, int(d.ripetiSenzaUscire), avvisi) != 0;
    // Two switches on the same code could not be told apart, so both are dropped. Two zeros mean
    // that none was learned, and they are kept.
    if (v.avanza != 0 && v.avanza == v.sceglie) {
        avvisi->append(QStringLiteral("avanza e sceglie sono lo stesso tasto: non li uso"));
        v.avanza = v.sceglie = 0;
    }
    // A learned-key switch with code 0 has no key, so any key is used instead.
    if (v.interruttore == Interruttore::TastoImparato && v.tasto == 0) {
        avvisi->append(QStringLiteral("nessun tasto imparato: vale qualsiasi tasto"));
        v.interruttore = Interruttore::Qualsiasi;
    }
    return v;
}

// Writes with the same keys and units as reading, times as seconds with one decimal. For example,
// 1300 ms is written as "1.3" and reads back as 1300.
bool ScriviImpostazioni(QSettings& file, const ImpostazioniScansione& v, QString* perche) {
    file.setValue(kGruppo + QStringLiteral("modo"), NomeDi(kModi, int(v.modo)));
    file.setValue(kGruppo + QStringLiteral("interruttore"),
                  NomeDi(kInterruttori, int(v.interruttore)));
    file.setValue(kGruppo + QStringLiteral("tasto"), v.tasto);
    for (const Intervallo& i : kTempi) {
        const int valore = v.tempi.*i.campo;
        file.setValue(kGruppo + QLatin1String(i.chiave),
                      qstrcmp(i.chiave, "giri") == 0 ? QString::number(valore)
                                                     : QString::number(valore / 1000.0, 'f', 1));
    }
    file.setValue(kGruppo + QStringLiteral("cornice"), v.cornice);
    file.setValue(kGruppo + QStringLiteral("voce"), v.voce);
    file.setValue(kGruppo + QStringLiteral("ticchettio"), v.ticchettio);
    file.setValue(kGruppo + QStringLiteral("gruppi"), v.gruppi);
    file.setValue(kGruppo + QStringLiteral("avanza"), v.avanza);
    file.setValue(kGruppo + QStringLiteral("sceglie"), v.sceglie);
    file.setValue(kGruppo + QStringLiteral("puntatore_sosta"),
                  QString::number(v.sostaPuntatore / 1000.0, 'f', 1));
    file.setValue(kGruppo + QStringLiteral("puntatore_tolleranza"), v.tolleranza);
    file.setValue(kGruppo + QStringLiteral("puntatore_dopo"),
                  NomeDi(kDopoPressione, int(v.ripetiSenzaUscire)));
    // sync flushes the writes, and only after it does status show whether writing the file failed.
    file.sync();
    if (file.status() != QSettings::NoError) {
        // perche is optional; the return value alone tells whether the write succeeded.
        if (perche != nullptr) {
            *perche = QStringLiteral("Le impostazioni non sono state salvate: non si pu\u00f2 "
                                     "scrivere il file %1.")
                          .arg(file.fileName());
        }
        return false;
    }
    return true;
}

// The codes that CodiceDelPulsante gives to mouse buttons; 0 is not among them.
bool CodiceDelMouse(int codice) {
    return codice == 1 || codice == 2 || codice == 4 || codice == 5 || codice == 6;
}

const QStringList& ChiaviImpostazioni() {
    // Built once, on the first call: every setting's key without the prefix, eighteen in all, the
    // six of kTempi among them. LeggiImpostazioniDellaScuola checks locked names against this
    // list.
    static const QStringList chiavi = [] {
        QStringList c{QStringLiteral("modo"),         QStringLiteral("gruppi"),
                      QStringLiteral("interruttore"), QStringLiteral("tasto"),
                      QStringLiteral("avanza"),       QStringLiteral("sceglie")};
        for (const Intervallo& i : kTempi) {
            c << QLatin1String(i.chiave);
        }
        c << QStringLiteral("puntatore_sosta") << QStringLiteral("puntatore_tolleranza")
          << QStringLiteral("puntatore_dopo") << QStringLiteral("cornice") << QStringLiteral("voce")
          << QStringLiteral("ticchettio");
        return c;
    }();
    return chiavi;
}

// True for the keys stored as seconds: puntatore_sosta and every entry of kTempi except "giri".
bool ChiaveInSecondi(const QString& chiave) {
    if (chiave == u"puntatore_sosta") {
        return true;
    }
    return std::any_of(std::begin(kTempi), std::end(kTempi), [&](const Intervallo& i) {
        return chiave == QLatin1String(i.chiave) && qstrcmp(i.chiave, "giri") != 0;
    });
}

void CopiaImpostazione(const QString& k, const ImpostazioniScansione& da,
                       ImpostazioniScansione& a) {
    // Keys of kTempi are matched first, through their member pointers. An unknown key copies
    // nothing.
    for (const Intervallo& i : kTempi) {
        if (k == QLatin1String(i.chiave)) {
            a.tempi.*i.campo = da.tempi.*i.campo;
            return;
        }
    }
    if (k == u"modo") {
        a.modo = da.modo;
    } else if (k == u"gruppi") {
        a.gruppi = da.gruppi;
    } else if (k == u"interruttore") {
        a.interruttore = da.interruttore;
    } else if (k == u"tasto") {
        a.tasto = da.tasto;
    } else if (k == u"avanza") {
        a.avanza = da.avanza;
    } else if (k == u"sceglie") {
        a.sceglie = da.sceglie;
    } else if (k == u"puntatore_sosta") {
        a.sostaPuntatore = da.sostaPuntatore;
    } else if (k == u"puntatore_tolleranza") {
        a.tolleranza = da.tolleranza;
    } else if (k == u"puntatore_dopo") {
        a.ripetiSenzaUscire = da.ripetiSenzaUscire;
    } else if (k == u"cornice") {
        a.cornice = da.cornice;
    } else if (k == u"voce") {
        a.voce = da.voce;
    } else if (k == u"ticchettio") {
        a.ticchettio = da.ticchettio;
    }
}

ImpostazioniDellaScuola LeggiImpostazioniDellaScuola(QSettings& sistema, QStringList* avvisi) {
    QStringList scartati;
    if (avvisi == nullptr) {
        avvisi = &scartati;
    }
    ImpostazioniDellaScuola s;
    // The settings locked, and the values they are locked at: the file's, then the system's.
    QList<std::pair<QString, QVariant>> valori;
    // The list may come as a string list or as one comma-separated string. For example, "modo,
    // voce" splits into "modo" and " voce", and the loop trims them.
    const QVariant lista = sistema.value(kGruppo + QStringLiteral("bloccate"));
    const QStringList nomi = lista.typeId() == QMetaType::QStringList
                                 ? lista.toStringList()
                                 : lista.toString().split(u',', Qt::SkipEmptyParts);
    for (QString nome : nomi) {
        nome = nome.trimmed();
        // Unknown names get a warning and are never locked.
        if (!ChiaviImpostazioni().contains(nome)) {
            avvisi->append(QStringLiteral("bloccate: \u00ab%1\u00bb non \u00e8 "
                                          "un'impostazione: la ignoro")
                               .arg(nome));
            continue;
        }
        // A locked name with no value in the system file is still locked. The temporary file then
        // lacks that key, so the name is locked at its default.
        if (sistema.contains(kGruppo + nome)) {
            valori.append({nome, sistema.value(kGruppo + nome)});
        }
        s.bloccate << nome;
    }
    // Policies are appended after the file's values. For a name in both, the policy's value is set
    // last in the temporary file and wins.
    for (const auto& [nome, valore] : PoliticheDelSistema()) {
        valori.append({nome, valore});
        s.bloccate << nome;
    }
    s.bloccate.removeDuplicates();
    if (s.bloccate.isEmpty()) {
        return s; // nothing locked: no file to read (the program's start pays nothing)
    }
    // Read as any settings file, each value checked and kept within its range.
    QTemporaryDir cartella;
    // A temporary INI file lets the locked values pass through LeggiImpostazioni with all its
    // checks. The directory is removed when cartella is destroyed, after bloccate.
    QSettings bloccate(cartella.filePath(QStringLiteral("bloccate.ini")), QSettings::IniFormat);
    for (const auto& [nome, valore] : valori) {
        bloccate.setValue(kGruppo + nome, valore);
    }
    // The file is written before it is read, because LeggiImpostazioni looks at the file's
    // existence and size.
    bloccate.sync();
    s.valori = LeggiImpostazioni(bloccate, avvisi);
    return s;
}

// Only the locked keys are overwritten; the user's other values stay as they are.
ImpostazioniScansione ConLaScuola(ImpostazioniScansione v, const ImpostazioniDellaScuola& s) {
    for (const QString& k : s.bloccate) {
        CopiaImpostazione(k, s.valori, v);
    }
    return v;
}

// Only the path of the user-scope file is used; no value is read.
QString FileImpostazioniUtente() {
    const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tabella"),
                         QStringLiteral("tabella"));
    return file.fileName();
}

ImpostazioniScansione ImpostazioniDelProgramma() {
    QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tabella"),
                   QStringLiteral("tabella"));
    QStringList avvisi;
    const QFileInfo utente(file.fileName());
    const QSettings scuola(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Tabella"),
                           QStringLiteral("tabella"));
    // An unreadable user file, or neither file existing, is reported here. The values still come
    // from LeggiImpostazioni, which then gives defaults.
    if (utente.exists() && !utente.isReadable()) {
        avvisi << QStringLiteral("il file %1 non si pu\u00f2 leggere").arg(file.fileName());
    } else if (!utente.exists() && !QFileInfo::exists(scuola.fileName())) {
        avvisi << QStringLiteral("nessun file di impostazioni (%1, %2): uso i valori predefiniti")
                      .arg(file.fileName(), scuola.fileName());
    }
    ImpostazioniScansione v = LeggiImpostazioni(file, &avvisi);
    QSettings sistema(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Tabella"),
                      QStringLiteral("tabella"));
    // The school's settings are applied last, so a locked value wins over the user's.
    v = ConLaScuola(v, LeggiImpostazioniDellaScuola(sistema, &avvisi));
    for (const QString& a : avvisi) {
        // Every warning is printed to standard error in the local encoding.
        std::fprintf(stderr, "tabella: impostazioni: %s\n", a.toLocal8Bit().constData());
    }
    return v;
}

ImpostazioniDellaScuola ImpostazioniDellaScuolaDelProgramma() {
    QSettings sistema(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Tabella"),
                      QStringLiteral("tabella"));
    // The warnings are dropped here; only the locked names and their values are returned.
    return LeggiImpostazioniDellaScuola(sistema, nullptr);
}

} // namespace ingresso
