#include "IBObjetos/print/TRolePDF.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/PintadoPagina.h"

// Paints the pages it is handed, in order, into the file, as TDocumentoImpreso::EscribePdf
// would paint them all at the end: written aside, and moved in place only by Termina.
class TRolePDF::Escritor {
public:
    Escritor(const QString& fichero, const QString& titulo) : fichero_(fichero), titulo_(titulo) {
        hilo_ = std::thread([this] { trabaja(); });
    }
    ~Escritor() { para(); }

    // A page the run will not touch again.
    void Pagina(const TPagina* pagina) {
        {
            std::lock_guard<std::mutex> l(m_);
            cola_.push_back(pagina);
        }
        cv_.notify_one();
    }
    // Every page handed: the file put in place; false with the reason.
    bool Termina(QString* error) {
        para();
        if (error) *error = error_;
        return error_.isEmpty();
    }
    // Nothing written: the run ends without its file.
    void Abandona() {
        {
            std::lock_guard<std::mutex> l(m_);
            cola_.clear();
            abandonado_ = true;
        }
        para();
    }

private:
    void para() {
        {
            std::lock_guard<std::mutex> l(m_);
            fin_ = true;
        }
        cv_.notify_one();
        if (hilo_.joinable()) hilo_.join();
    }

    static QPageSize tamanoDe(const TPagina& p) {
        return QPageSize(QSizeF(p.Tamano.width() / double(impresion::UnidadesPorPulgada),
                                p.Tamano.height() / double(impresion::UnidadesPorPulgada)),
                         QPageSize::Inch, QString(), QPageSize::ExactMatch);
    }

    void trabaja() {
        destino_ = std::make_unique<QSaveFile>(fichero_);
        if (!destino_->open(QIODevice::WriteOnly)) error_ = destino_->errorString();
        std::unique_ptr<QPdfWriter> pdf;
        QPainter painter;
        bool empezado = false;
        while (true) {
            const TPagina* pagina = nullptr;
            {
                std::unique_lock<std::mutex> l(m_);
                cv_.wait(l, [this] { return !cola_.empty() || fin_; });
                if (cola_.empty()) break;
                pagina = cola_.front();
                cola_.pop_front();
            }
            if (!error_.isEmpty()) continue;
            try {
                if (!empezado) {
                    pdf = std::make_unique<QPdfWriter>(destino_.get());
                    pdf->setResolution(600);
                    pdf->setTitle(titulo_);
                    pdf->setCreator(QStringLiteral("Dalmuro"));
                    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
                    pdf->setPageSize(tamanoDe(*pagina));
                    if (!painter.begin(pdf.get())) error_ = QStringLiteral("No se pudo dibujar el documento");
                    empezado = true;
                } else {
                    pdf->setPageSize(tamanoDe(*pagina));
                    if (!pdf->newPage()) error_ = QStringLiteral("No se pudo dibujar el documento");
                }
                if (error_.isEmpty()) PintaPaginaEn(painter, *pagina);
            } catch (const std::exception& e) {
                error_ = QString::fromLocal8Bit(e.what());
            }
        }
        const bool abandonado = [this] {
            std::lock_guard<std::mutex> l(m_);
            return abandonado_;
        }();
        if (painter.isActive() && !painter.end() && error_.isEmpty())
            error_ = QStringLiteral("No se pudo dibujar el documento");
        if (!empezado && error_.isEmpty() && !abandonado) {
            pdf = std::make_unique<QPdfWriter>(destino_.get());
            pdf->setResolution(600);
            pdf->setTitle(titulo_);
            pdf->setCreator(QStringLiteral("Dalmuro"));
            QPainter vacio(pdf.get());  // a PDF needs one page, even blank
        }
        pdf.reset();
        if (abandonado && error_.isEmpty()) error_ = QStringLiteral("Documento abandonado");
        if (!error_.isEmpty())
            destino_->cancelWriting();
        else if (!destino_->commit())
            error_ = destino_->errorString();
    }

    QString fichero_, titulo_;
    std::unique_ptr<QSaveFile> destino_;
    std::thread hilo_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<const TPagina*> cola_;
    bool fin_ = false;
    bool abandonado_ = false;
    QString error_;  // read by the run's thread only once the painting thread has ended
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
