// The voice on Windows: Windows' own speech interface (SAPI 5). The Italian voice when one is
// installed (a voice token with Language=410), otherwise the default voice; each name spoken
// asynchronously, cutting short the one being said.

#include "input/voce.h"

// windows.h first: the speech interface's header needs it.
// clang-format off
#include <windows.h>
#include <sapi.h>
// clang-format on

namespace ingresso {

namespace {

// A COM object released when it goes.
template <typename T> struct Com {
    T* p = nullptr;
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p != nullptr) {
            p->Release();
        }
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// COM for this thread, for as long as the object lives (Qt has usually started it already).
struct Apartamento {
    bool mio = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ~Apartamento() {
        if (mio) {
            CoUninitialize();
        }
    }
};

// The voice to use: the first Italian one, else the default; null when none is installed.
bool TrovaVoce(ISpObjectToken** voce) {
    Com<ISpObjectTokenCategory> categoria;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
                                IID_ISpObjectTokenCategory,
                                reinterpret_cast<void**>(&categoria))) ||
        FAILED(categoria->SetId(SPCAT_VOICES, FALSE))) {
        return false;
    }
    for (const wchar_t* richiesta : {L"Language=410", static_cast<const wchar_t*>(nullptr)}) {
        Com<IEnumSpObjectTokens> voci;
        ULONG prese = 0;
        if (SUCCEEDED(categoria->EnumTokens(richiesta, nullptr, &voci)) && voci &&
            voci->Next(1, voce, &prese) == S_OK && prese == 1) {
            return true;
        }
    }
    return false;
}

// The voice's description; a voice without one (Wine's) by the last part of its token's id.
QString NomeDi(ISpObjectToken* voce) {
    wchar_t* testo = nullptr;
    if (SUCCEEDED(voce->GetStringValue(nullptr, &testo)) && testo != nullptr) {
        const QString nome = QString::fromWCharArray(testo);
        CoTaskMemFree(testo);
        return nome;
    }
    if (SUCCEEDED(voce->GetId(&testo)) && testo != nullptr) {
        const QString id = QString::fromWCharArray(testo);
        CoTaskMemFree(testo);
        return id.section(u'\\', -1);
    }
    return {};
}

class MotoreSapi final : public QObject {
public:
    explicit MotoreSapi(QObject* parent) : QObject(parent) {
        Com<ISpObjectToken> token;
        if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                    reinterpret_cast<void**>(&voce_)))) {
            voce_ = nullptr;
            return;
        }
        if (TrovaVoce(&token)) {
            voce_->SetVoice(token.p);
        }
    }
    ~MotoreSapi() override {
        if (voce_ != nullptr) {
            voce_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
            voce_->Release();
        }
    }
    MotoreSapi(const MotoreSapi&) = delete;
    MotoreSapi& operator=(const MotoreSapi&) = delete;

    bool Di(const QString& testo) {
        if (voce_ == nullptr) {
            return false;
        }
        const std::wstring parole = testo.toStdWString();
        return SUCCEEDED(voce_->Speak(parole.c_str(),
                                      SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr));
    }

private:
    Apartamento com_;
    ISpVoice* voce_ = nullptr;
};

} // namespace

Voce::Voce(QObject* parent) : QObject(parent) {
}

bool Voce::Di(const QString& nome) {
    if (motore_ == nullptr) {
        motore_ = new MotoreSapi(this);
    }
    return static_cast<MotoreSapi*>(motore_)->Di(nome);
}

bool Voce::Disponibile() {
    const Apartamento com;
    Com<ISpObjectToken> voce;
    return TrovaVoce(&voce);
}

QString Voce::PercheNo() {
    return QStringLiteral("Su questo computer non \u00e8 installata nessuna voce di sintesi: "
                          "i nomi dei pulsanti non saranno pronunciati.");
}

QString Voce::Quale() {
    const Apartamento com;
    Com<ISpObjectToken> voce;
    return TrovaVoce(&voce) ? NomeDi(voce.p) : QString();
}

} // namespace ingresso
