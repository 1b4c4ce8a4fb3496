// Preview images of documents and materials in scene files: decoded when read, written back with
// the bytes they were read from, copied with their node.
#include <string>

#include "bitmap_fixture.h"
#include "c4d_basedocument.h"
#include "c4d_basematerial.h"
#include "c4d_docsave.h"
#include "c4d_gelistnode.h"
#include "c4d_hyperfile.h"
#include "c4d_material.h"

namespace bmptest {
namespace {

struct DocPtr {
  BaseDocument* doc;
  explicit DocPtr(BaseDocument* d) : doc(d) {}
  ~DocPtr() { FreeSceneDocument(doc); }
  DocPtr(const DocPtr&) = delete;
  DocPtr& operator=(const DocPtr&) = delete;
};

// The image items of a scene file (tag byte, length and bytes), in file order.
std::vector<Bytes> ImageItems(const Bytes& file) {
  std::vector<Bytes> items;
  for (const hfbytes::Item& item : hfbytes::WalkFile(file)) {
    if (item.tag == 129) items.emplace_back(file.begin() + long(item.offset), file.begin() + long(item.offset + item.size));
  }
  return items;
}

// A document with a 20 x 10 preview and one material with a 12 x 12 preview.
BaseDocument* DocumentWithPreviews() {
  BaseDocument* doc = NewSceneDocument();
  if (!doc) return nullptr;
  FillPattern(*doc->GetPreview(), 20, 10);
  BaseMaterial* material = Material::Alloc();
  FillPattern(*material->GetPreview(), 12, 12);
  doc->InsertMaterial(material);
  return doc;
}

TEST(Preview, WrittenReadAndWrittenAgainWithTheSameBytes) {
  DocPtr doc(DocumentWithPreviews());
  ASSERT_NE(doc.doc, nullptr);
  const Bytes first = memfile::SaveCheckedScene(doc.doc);
  const std::vector<Bytes> firstImages = ImageItems(first);
  // The document's preview, then the material's three images of which only the first has bytes.
  ASSERT_EQ(firstImages.size(), 4u);
  EXPECT_GT(firstImages[0].size(), 5u);
  EXPECT_GT(firstImages[1].size(), 5u);
  EXPECT_EQ(firstImages[2], FromHex("81 00000000"));
  EXPECT_EQ(firstImages[3], FromHex("81 00000000"));
  EXPECT_EQ(Bytes(firstImages[0].begin() + 5, firstImages[0].begin() + 7), FromHex("FF D8"));

  DocPtr read(memfile::LoadScene(first));
  ASSERT_NE(read.doc, nullptr);
  const BaseBitmap* docPreview = read.doc->GetPreview();
  EXPECT_EQ(docPreview->GetWidth(), 20);
  EXPECT_EQ(docPreview->GetHeight(), 10);
  EXPECT_EQ(docPreview->GetPixelMode(), PixelMode::Rgb);
  auto* material = static_cast<BaseMaterial*>(read.doc->GetFirstMaterial());
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetPreview()->GetWidth(), 12);
  EXPECT_FALSE(material->GetBit(MATERIAL_FLAG_NOPREVIEW));

  const Bytes second = memfile::SaveCheckedScene(read.doc);
  EXPECT_EQ(ImageItems(second), firstImages);

  // A copied document and material take their previews along.
  DocPtr copy(static_cast<BaseDocument*>(read.doc->GetClone(0, nullptr)));
  ASSERT_NE(copy.doc, nullptr);
  EXPECT_EQ(copy.doc->GetPreview()->GetWidth(), 20);
  EXPECT_EQ(ImageItems(memfile::SaveCheckedScene(copy.doc)), firstImages);
}

TEST(Preview, MaterialWithoutPreviewIsMarked) {
  DocPtr doc(NewSceneDocument());
  BaseMaterial* material = Material::Alloc();
  doc.doc->InsertMaterial(material);
  const std::vector<Bytes> images = ImageItems(memfile::SaveCheckedScene(doc.doc));
  EXPECT_TRUE(material->GetBit(MATERIAL_FLAG_NOPREVIEW));
  ASSERT_EQ(images.size(), 3u);
  for (const Bytes& item : images) EXPECT_EQ(item, FromHex("81 00000000"));
}

TEST(Preview, UndecodableMaterialPreviewFailsTheRead) {
  DocPtr doc(NewSceneDocument());
  BaseMaterial* material = Material::Alloc();
  ASSERT_EQ(material->GetPreview()->SetData("not a picture", 13), IMAGERESULT_OK);
  doc.doc->InsertMaterial(material);
  const Bytes file = memfile::SaveCheckedScene(doc.doc);
  ASSERT_EQ(ImageItems(file).size(), 3u);
  // The material read fails with its error, and the load with it.
  DocPtr read(memfile::LoadScene(file));
  EXPECT_EQ(read.doc, nullptr);
}

}  // namespace
}  // namespace bmptest
