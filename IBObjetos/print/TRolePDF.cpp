#include "IBObjetos/print/TRolePDF.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/JuntaPdf.h"
#include "IBObjetos/print/PintadoPagina.h"

// Paints the pages it is handed into the file, as TDocumentoImpreso::EscribePdf would paint them
// all at the end. Pages are painted in parts of kPaginasParte by a few threads at once, each part
// a PDF of its own in memory, and the parts are joined when the run ends: one thread alone could
// not keep up with the layout of a long listing. A document of one part is written as it is. The
// file is only put in place by Termina.
class TRolePDF::Escritor {
public:
    Escritor(const QString& fichero, const QString& titulo) : fichero_(fichero), titulo_(titulo) {
        const int hilos = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, kHilos);
        for (int i = 0; i < hilos; ++i) hilos_.emplace_back([this] { trabaja(); });
    }
    ~Escritor() { para(); }

    // A page the run will not touch again; from the run's thread only.
    void Pagina(const TPagina* pagina) {
        actual_.push_back(pagina);
        if (actual_.size() >= kPaginasParte) entrega();
    }
    // Every page handed: the file put in place; false with the reason.
    bool Termina(QString* error) {
        if (!actual_.empty()) entrega();
        para();
        if (error_.isEmpty()) escribe();
        if (error) *error = error_;
        return error_.isEmpty();
    }
    // Nothing written: the run ends without its file.
    void Abandona() {
        {
            std::lock_guard<std::mutex> l(m_);
            abandonado_ = true;
            siguiente_ = partes_.size();
        }
        para();
    }

private:
    static constexpr size_t kPaginasParte = 64;
    static constexpr int kHilos = 3;

    struct Parte {
        std::vector<const TPagina*> paginas;
        QByteArray pdf;
    };

    void entrega() {
        auto parte = std::make_unique<Parte>();
        parte->paginas = std::move(actual_);
        actual_.clear();
        {
            std::lock_guard<std::mutex> l(m_);
            partes_.push_back(std::move(parte));
        }
        cv_.notify_one();
    }

    void para() {
        {
            std::lock_guard<std::mutex> l(m_);
            fin_ = true;
        }
        cv_.notify_all();
        for (std::thread& h : hilos_)
            if (h.joinable()) h.join();
    }

    void prepara(QPdfWriter& pdf) const {
        pdf.setResolution(600);
        pdf.setTitle(titulo_);
        pdf.setCreator(QStringLiteral("Dalmuro"));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    }

    void trabaja() {
        while (true) {
            Parte* parte = nullptr;
            {
                std::unique_lock<std::mutex> l(m_);
                cv_.wait(l, [this] { return siguiente_ < partes_.size() || fin_; });
                if (siguiente_ >= partes_.size()) break;
                parte = partes_[siguiente_++].get();
            }
            QString fallo;
            // A thread of its own cannot show a box: the failure becomes the file's, which
            // EndDoc reports on the run's thread.
            try {
                fallo = pinta(*parte);
            } catch (const std::exception& e) {
                fallo = QString::fromLocal8Bit(e.what());
            }
            if (!fallo.isEmpty()) {
                std::lock_guard<std::mutex> l(m_);
                if (error_.isEmpty()) error_ = fallo;
                siguiente_ = partes_.size();  // the file is lost: the rest need no painting
            }
        }
    }

    // The part's pages as a PDF of its own; the reason when it cannot be drawn.
    QString pinta(Parte& parte) const {
        QBuffer destino(&parte.pdf);
        destino.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&destino);
        prepara(pdf);
        return PintaPaginas(pdf, parte.paginas) ? QString() : QStringLiteral("No se pudo dibujar el documento");
    }

    // After the painting threads have ended.
    void escribe() {
        if (partes_.size() > 1) {
            std::vector<QByteArray> pdfs;
            pdfs.reserve(partes_.size());
            for (auto& p : partes_) pdfs.push_back(std::move(p->pdf));
            JuntaPdf::JuntaPartes(pdfs, fichero_, &error_);
            return;
        }
        QSaveFile destino(fichero_);
        if (!destino.open(QIODevice::WriteOnly)) {
            error_ = destino.errorString();
            return;
        }
        if (partes_.empty()) {
            QPdfWriter pdf(&destino);
            prepara(pdf);
            QPainter vacio(&pdf);  // a PDF needs one page, even blank
        } else if (destino.write(partes_.front()->pdf) != partes_.front()->pdf.size()) {
            error_ = destino.errorString();
            destino.cancelWriting();
            return;
        }
        if (!destino.commit()) error_ = destino.errorString();
    }

    QString fichero_, titulo_;
    std::vector<std::thread> hilos_;
    std::vector<const TPagina*> actual_;  // the part being filled; the run's thread only
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::unique_ptr<Parte>> partes_;  // every part handed, in order
    size_t siguiente_ = 0;                        // the next part to paint
    bool fin_ = false;
    bool abandonado_ = false;
    QString error_;  // the first failure; read without the lock once the threads have ended
};

namespace {

// Qt's PDF writer compresses every page through two buffers of 10 MB taken and freed again; with
// the allocator's own limits each page maps them anew, faults them in and hands them back to the
// system (a TLB flush on every processor the program runs on). Kept in the heap, the next page
// reuses them; the same holds for the recorded pages of a long listing.
void retieneMemoriaGrande() {
#ifdef __GLIBC__
    static const bool hecho = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(hecho);
#endif
}

}  // namespace

TRolePDF::TRolePDF() = default;

TRolePDF::~TRolePDF() { terminaEscritor(); }

void TRolePDF::terminaEscritor() {
    if (!escritor_) return;
    escritor_->Abandona();
    escritor_.reset();
}

void TRolePDF::SetPageSize(TPageSize tamano) {
    pageSize_ = tamano;
    switch (tamano) {
    case psA4: anchoPuntos_ = 595; altoPuntos_ = 842; break;
    case psLetter: anchoPuntos_ = 612; altoPuntos_ = 792; break;
    case psLegal: anchoPuntos_ = 612; altoPuntos_ = 1008; break;
    case psCustom: break;
    }
}

void TRolePDF::SetOrientation(TPageOrientation orientacion) {
    orientation_ = orientacion;
    if (orientacion == ppoLandscape ? anchoPuntos_ < altoPuntos_ : altoPuntos_ < anchoPuntos_)
        std::swap(anchoPuntos_, altoPuntos_);
}

int TRolePDF::PageWidth() const {
    return anchoPuntos_ * impresion::UnidadesPorPulgada / 72;
}

int TRolePDF::PageHeight() const {
    return altoPuntos_ * impresion::UnidadesPorPulgada / 72;
}

int TRolePDF::PageCount() const { return documento_.PageCount(); }

void TRolePDF::BeginDoc() {
    retieneMemoriaGrande();
    terminaEscritor();  // a document begun and never ended leaves no file
    documento_.Limpia();
    documento_.PonTamano(QSize(PageWidth(), PageHeight()));
    documento_.Titulo = Title;
    documento_.NuevaPagina();
    abierto_ = true;
    error_.clear();
    if (PintaAlAvanzar) escritor_ = std::make_unique<Escritor>(FileName, Title);
}

TLienzo& TRolePDF::Canvas() { return documento_.Canvas(); }

void TRolePDF::NewPage() {
    if (escritor_ && documento_.PageCount() > 0)
        escritor_->Pagina(&documento_.Pagina(documento_.PageCount() - 1));
    documento_.NuevaPagina();
}

bool TRolePDF::EndDoc() {
    abierto_ = false;
    if (escritor_) {
        if (documento_.PageCount() > 0) escritor_->Pagina(&documento_.Pagina(documento_.PageCount() - 1));
        const bool hecho = escritor_->Termina(&error_);
        escritor_.reset();
        if (!hecho) return false;
    } else if (!documento_.EscribePdf(FileName, &error_)) {
        return false;
    }
    if (AutoLaunch) EntornoImp().Abre(FileName);
    return true;
}
