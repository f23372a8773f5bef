// Saving the current picture and the save dialog of pictures.
#include "images/picture_save.h"

#include <exception>

#include "base/globals.h"
#include "base/helpers.h"
#include "base/text_tables.h"
#include "forms/main_window.h"
#include "images/dib_section.h"
#include "images/image_state.h"
#include "images/picture_view.h"
#include "statwindow/stat_state.h"
#include "statwindow/stat_window.h"
#include "forms/stat_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

namespace {

// Quality given to Ecrit_JPEG for every JPEG written here, through Sauve_Jpeg_Image and so
// Sauve_Jpeg and Sauver_Image_actuelle.
constexpr int kQualiteJpeg = 100;

// Seconds given to the windows a closed dialog uncovered to repaint before a screen
// copy (a few frames of the display).
constexpr double kRepeinteAvantCopie = 0.25;

// A folder written without its trailing separators, for comparisons.
std::string Sans_Separateur_Final(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  // The loop stops at one character, so a root "/" stays "/", while "C:\\data\\" becomes
  // "C:\\data".
  return folder;
}

// The text before the first "." of s; the whole text when it holds none.
std::string Avant_Point(const std::string& s) { return s.substr(0, s.find('.')); }

// Writes picture as a BMP file at path; a failure is shown.
void Ecrit_Bmp(const platform::Picture& picture, const std::string& path) {
  std::string error;
  // A null picture never reaches saveBmp; the failure is reported with this text instead.
  if (picture.isNull()) error = "Aucune image à enregistrer";
  else if (picture.saveBmp(path, &error)) return;
  // Reached for a null picture or when saveBmp returns false, with the error text it filled.
  Signale_Echec_Ecriture(path, error);
}

}  // namespace

void Signale_Echec_Ecriture(const std::string& path, const std::string& cause) {
  Signale_Echec_Fichier(path, cause);
}

std::string Fic_Extension(const std::string& Efic) {
  const std::size_t point = Efic.rfind('.');
  // The text after the last dot, or the whole name when it has none: "a.b.jpg" gives "jpg",
  // "lisezmoi" gives "lisezmoi".
  return point == std::string::npos ? Efic : Efic.substr(point + 1);
}

std::string Dialogue_Sauve(const std::string& Racine, const std::string& Ext, int& Echec) {
  // The proposed name is Racine, a dot and Ext in the data folder: "Img_Act_" with "jpg" proposes
  // "Img_Act_.jpg".
  return Dialogue_Sauve_Dans(Rep_Data, Racine + "." + Ext, Ext, Echec);
}

std::string Dialogue_Sauve_Dans(const std::string& Dossier, const std::string& Nom, const std::string& Ext,
                                int& Echec, bool* Existe) {
  // Both outputs are reset first, so a later return leaves them describing this call only.
  Echec = 0;
  if (Existe != nullptr) *Existe = false;
  platform::FileRequest r;
  r.initialFolder = Dossier;
  r.fileName = Nom;
  r.filter = "*." + Ext + "|*." + Ext + "|Tous les fichiers (*.*)|*.*";
  const platform::FileAnswer a = platform::dialogs().saveFile(r);
  // A cancel sets Echec 1 and returns an empty path, which is what callers test.
  if (a.cancelled || a.path().empty()) {
    Echec = 1;
    return "";
  }
  const std::string path = a.path();
  // The folder chosen becomes Rep_Data, so the next dialog opens there; it is taken from the path
  // when the dialog gives none.
  const std::string dossier = a.folder.empty() ? Rep_Fichier(path) : a.folder;
  if (!dossier.empty() && Sans_Separateur_Final(dossier) != Sans_Separateur_Final(Rep_Data))
    Rep_Data = Sans_Separateur_Final(dossier);
  // Shown once per run, since Alerte_W7 is then cleared.
  if (Vista_Ou_Plus && Alerte_W7 &&
      Sans_Separateur_Final(Rep_Data) == Sans_Separateur_Final(Rep_Prog)) {
    platform::MsgBox(MSG(12), platform::vbOKOnly);
    Alerte_W7 = false;
  }
  // Declining the overwrite returns "" with Echec still 0, while Existe stays true.
  if (Fichier_Existe(path)) {
    if (Existe != nullptr) *Existe = true;
    if (platform::MsgBox(MSG(116) + "\r\n" + path, platform::vbOKCancel) == platform::vbCancel)
      return "";
  }
  return path;
}

bool Sauve_Jpeg_Image(const platform::Picture& image, const std::string& Chemin, std::string* error) {
  aDIBSection dib;
  dib.CreateFromPicture(image);
  return Ecrit_JPEG(dib, Chemin, kQualiteJpeg, error);
}

bool Sauve_Jpeg(const std::string& Chemin, std::string* error) {
  return Sauve_Jpeg_Image(Qvl().Picture2.picture(), Chemin, error);
}

bool Sauver_Image_actuelle(int Index) {
  QVL& f = Qvl();
  const platform::Picture image = f.picbase.picture();
  // Nothing is redrawn when there is no picture or Index is neither 0 nor 1.
  if (image.isNull() || (Index != 0 && Index != 1)) return false;
  // The loaded picture without drawings, at the current view.
  Affiche_Image(Expo_Zoom);

  std::string path;
  bool jpeg = true;
  try {
    f.Picture2.setAutoRedraw(true);
    // Picture2 receives the loaded picture itself, and Picture2 is what Sauve_Jpeg and saveBmp
    // below write.
    f.Picture2.setPicture(image);
    if (Index == 0) {
      // Format_Image indexes Ext_Images; a value outside it refuses the save before any dialog.
      if (Format_Image < 0 || Format_Image >= static_cast<int>(Ext_Images.size())) return false;
      int echec = 0;
      path = Dialogue_Sauve("Img_Act_", Ext_Images[static_cast<std::size_t>(Format_Image)], echec);
      if (path.empty()) return false;
      // Only format 1 is written as JPEG; any other format goes through saveBmp.
      jpeg = Format_Image == 1;
    } else {
      // Index 1 overwrites Fondecran.jpg in the program folder without a dialog, always as JPEG.
      path = Sans_Separateur_Final(Rep_Prog) + "/" + "Fondecran.jpg";
    }
  } catch (const std::exception&) {
    return false;
  }

  std::string error;
  const bool ok = jpeg ? Sauve_Jpeg(path, &error) : f.Picture2.picture().saveBmp(path, &error);
  if (!ok) Signale_Echec_Ecriture(path, error);
  return ok;
}

void Mn_Copie_Ecran_Click(int index) {
  QVL& f = Qvl();
  if (index != 1 && index != 2) return;
  // The two items behave as a radio pair: only the clicked one ends checked; other indexes change
  // nothing.
  for (int i = 1; i <= 2; ++i) f.Mn_Copie_Ecran(i).setChecked(i == index);
}

std::string Nom_Capture_Propose(int genre) {
  std::string racine = Nom_Fichier(Img_Active);
  // The statistics window's charts are named after the chart, whatever the image.
  if (genre == 3) return "ecran_" + Avant_Point(Mode_Histogramme != 0 ? "Histogramme." : "Nuage.");
  // With no file-name caption, kinds 1 and 2 use fixed roots; otherwise the image's name is kept,
  // "photo.jpg" giving "ecran_photo".
  if (Qvl().labNomFic.caption().empty()) {
    switch (genre) {
      case 1:
        racine = "mesures.";
        break;
      case 2:
        racine = "diagramme.";
        break;
      default:
        break;
    }
  }
  return "ecran_" + Avant_Point(racine);
}

void Sauve_Capture(const std::string& /*nom*/, float mode) {
  if (!QvlExists()) return;
  QVL& f = Qvl();
  // mode is truncated to the kind: 1 writes Picture1, 2 MHistPic, 3 HistPicHist.
  const int genre = static_cast<int>(mode);
  int echec = 0;
  const std::string path = Dialogue_Sauve(Nom_Capture_Propose(genre), "bmp", echec);
  if (path.empty()) return;

  // With item 1 checked the whole screen is written, whatever the kind.
  if (f.Mn_Copie_Ecran(1).checked()) {
    // The dialog has just closed: the windows under it repaint before the screen is
    // taken, so that the copy shows them and not the dialog.
    platform::Pause(kRepeinteAvantCopie);
    platform::Picture ecran;
    std::string error;
    if (!platform::App::GrabScreen(&ecran, &error)) {
      platform::MsgBox(error, platform::vbExclamation);
      return;
    }
    Ecrit_Bmp(ecran, path);
    return;
  }
  switch (genre) {
    case 1:
      Ecrit_Bmp(f.Picture1.image(), path);
      break;
    case 2:
      Ecrit_Bmp(StatWindow().MHistPic.image(), path);
      break;
    case 3:
      Ecrit_Bmp(StatWindow().HistPicHist.image(), path);
      break;
    default:
      break;
  }
}

std::string Nom_Twain_Propose() {
  // Prefixe_Capture "cap" with Num_Capture 7 proposes "Twain_cap7"; a dot in the prefix cuts off
  // the rest.
  return "Twain_" + Avant_Point(Prefixe_Capture + platform::CStr(static_cast<long long>(Num_Capture)));
}

void Sauve_Twain(int source) {
  if (!QvlExists() || (source != 1 && source != 2)) return;
  QVL& f = Qvl();
  int echec = 0;
  const std::string path = Dialogue_Sauve(Nom_Twain_Propose(), "bmp", echec);
  if (path.empty()) return;
  // Source 1 writes the loaded picture, source 2 the view painted in Picture1.
  Ecrit_Bmp(source == 1 ? f.picbase.picture() : f.Picture1.image(), path);
}
