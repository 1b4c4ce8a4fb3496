// JPEG loader and saver. libjpeg reports errors by a non-local jump; the jump point is set in two
// small functions (RunDecode, RunEncode) whose frames, like every frame the jump can cross (the
// library's and the file managers' below), hold no object with a destructor. The caller owns
// the file and the bitmap and turns the result into an image result.
#include "c4d_jpegcodec.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, whose types its macros use.
#include <jerror.h>

#include "c4d_basebitmap.h"
#include "c4d_basecontainer.h"
#include "c4d_basefile.h"
#include "c4d_drawport.h"
#include "c4d_pixelformat.h"

namespace scenedoc {

namespace {

constexpr Int32 kBufferSize = 4096;
constexpr Int32 kReadType = 0x43344443;   // C4DC
constexpr Int32 kWriteType = 0x4A504547;  // JPEG
// More scans than any encoder writes; a file of thousands of tiny scans would decode for ages.
constexpr int kMaxScans = 500;
// The library's own working memory (coefficient buffers of progressive files) stays below this.
constexpr long kMaxLibraryMemory = 256L * 1024 * 1024;
// The library interface of the installed libjpeg-turbo (JPEG_LIB_VERSION, 62) stands where the
// version 8 interface (80) would be named; every call used exists in both.
constexpr int kLibraryVersion = JPEG_LIB_VERSION;

struct ErrorManager {
  jpeg_error_mgr pub;  // first, so the library's pointer is also ours
  std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) {
  ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->output_message)(cinfo);
  jpeg_destroy(cinfo);
  std::longjmp(err->jump, 99);
}

// Messages are formatted and dropped: the result code is the only report.
void DropMessage(j_common_ptr cinfo) {
  char buffer[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, buffer);
}

void InstallErrorManager(j_common_ptr cinfo, ErrorManager* err) {
  cinfo->err = jpeg_std_error(&err->pub);
  err->pub.error_exit = ErrorExit;
  err->pub.output_message = DropMessage;
}

struct SourceManager {
  jpeg_source_mgr pub;
  BaseFile* file;
  JOCTET* buffer;
  boolean startOfFile;
};

void InitSource(j_decompress_ptr cinfo) {
  reinterpret_cast<SourceManager*>(cinfo->src)->startOfFile = TRUE;
}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
  SourceManager* src = reinterpret_cast<SourceManager*>(cinfo->src);
  Int64 n = src->file->ReadBytes(src->buffer, kBufferSize, true);
  if (n <= 0) {
    if (src->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    // Missing data ends the image as if an end marker followed.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->buffer[0] = JOCTET(0xFF);
    src->buffer[1] = JOCTET(JPEG_EOI);
    n = 2;
  }
  src->pub.next_input_byte = src->buffer;
  src->pub.bytes_in_buffer = size_t(n);
  src->startOfFile = FALSE;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long n) {
  if (n <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  while (n > long(src->bytes_in_buffer)) {
    n -= long(src->bytes_in_buffer);
    FillInputBuffer(cinfo);
  }
  src->next_input_byte += size_t(n);
  src->bytes_in_buffer -= size_t(n);
}

void TermSource(j_decompress_ptr) {}

struct DestinationManager {
  jpeg_destination_mgr pub;
  BaseFile* file;
  JOCTET* buffer;
};

void InitDestination(j_compress_ptr cinfo) {
  DestinationManager* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
  dest->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(j_common_ptr(cinfo), JPOOL_IMAGE, kBufferSize));
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = kBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  DestinationManager* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
  if (!dest->file->WriteBytes(dest->buffer, kBufferSize)) ERREXIT(cinfo, JERR_FILE_WRITE);
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = kBufferSize;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  DestinationManager* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
  const size_t used = kBufferSize - dest->pub.free_in_buffer;
  if (used > 0 && !dest->file->WriteBytes(dest->buffer, Int64(used))) ERREXIT(cinfo, JERR_FILE_WRITE);
}

void LimitScans(j_common_ptr cinfo) {
  j_decompress_ptr d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) ERREXIT(cinfo, JERR_NOT_COMPILED);
}

// Everything one decode needs, kept by the caller; plain data only.
struct DecodeJob {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  SourceManager src;
  jpeg_progress_mgr progress;
  BaseFile* file;
  BaseBitmap* bitmap;
};

Int32 RunDecode(DecodeJob* job) {
  j_decompress_ptr cinfo = &job->cinfo;
  InstallErrorManager(j_common_ptr(cinfo), &job->err);
  // The error exit has already destroyed the library object.
  if (setjmp(job->err.jump)) return IMAGERESULT_OUTOFMEMORY;
  jpeg_CreateDecompress(cinfo, kLibraryVersion, sizeof(jpeg_decompress_struct));
  cinfo->mem->max_memory_to_use = kMaxLibraryMemory;
  job->progress.progress_monitor = LimitScans;
  cinfo->progress = &job->progress;

  job->src.file = job->file;
  job->src.buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(j_common_ptr(cinfo), JPOOL_PERMANENT, kBufferSize));
  job->src.pub.init_source = InitSource;
  job->src.pub.fill_input_buffer = FillInputBuffer;
  job->src.pub.skip_input_data = SkipInputData;
  job->src.pub.resync_to_restart = jpeg_resync_to_restart;
  job->src.pub.term_source = TermSource;
  job->src.pub.bytes_in_buffer = 0;
  job->src.pub.next_input_byte = nullptr;
  cinfo->src = &job->src.pub;

  jpeg_read_header(cinfo, TRUE);
  jpeg_calc_output_dimensions(cinfo);
  const int components = cinfo->output_components;
  Int32 result = IMAGERESULT_OK;
  if (components != 1 && components != 3) {
    result = IMAGERESULT_WRONGTYPE;
  } else if (Int64(cinfo->output_width) * cinfo->output_height > JPEG_MAX_DECODED_PIXELS ||
             job->bitmap->InitType(Int32(cinfo->output_width), Int32(cinfo->output_height), components * 8,
                                   components == 1 ? DRAWPORT_GREY : DRAWPORT_RGB) != IMAGERESULT_OK) {
    result = IMAGERESULT_OUTOFMEMORY;
  }
  JSAMPARRAY row = nullptr;
  if (result == IMAGERESULT_OK) {
    row = (*cinfo->mem->alloc_sarray)(j_common_ptr(cinfo), JPOOL_IMAGE, cinfo->output_width * JDIMENSION(components), 1);
    if (!row) result = IMAGERESULT_OUTOFMEMORY;
  }
  if (result == IMAGERESULT_OK) {
    jpeg_start_decompress(cinfo);
    while (result == IMAGERESULT_OK && cinfo->output_scanline < cinfo->output_height) {
      if (jpeg_read_scanlines(cinfo, row, 1) != 1) result = IMAGERESULT_OUTOFMEMORY;
      else job->bitmap->SetLine(Int32(cinfo->output_scanline) - 1, row[0], components * 8);
    }
    if (result == IMAGERESULT_OK) jpeg_finish_decompress(cinfo);
  }
  jpeg_destroy_decompress(cinfo);
  return result;
}

struct EncodeJob {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  DestinationManager dest;
  BaseFile* file;
  const BaseBitmap* bitmap;
  Int32 quality;
  Bool grey;
};

Int32 RunEncode(EncodeJob* job) {
  j_compress_ptr cinfo = &job->cinfo;
  InstallErrorManager(j_common_ptr(cinfo), &job->err);
  if (setjmp(job->err.jump)) return IMAGERESULT_OUTOFMEMORY;
  jpeg_CreateCompress(cinfo, kLibraryVersion, sizeof(jpeg_compress_struct));
  job->dest.file = job->file;
  job->dest.pub.init_destination = InitDestination;
  job->dest.pub.empty_output_buffer = EmptyOutputBuffer;
  job->dest.pub.term_destination = TermDestination;
  cinfo->dest = &job->dest.pub;

  const Int32 width = job->bitmap->GetWidth();
  cinfo->image_width = JDIMENSION(width);
  cinfo->image_height = JDIMENSION(job->bitmap->GetHeight());
  cinfo->input_components = job->grey ? 1 : 3;
  cinfo->in_color_space = job->grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, job->quality, TRUE);
  cinfo->dct_method = JDCT_FLOAT;
  JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(j_common_ptr(cinfo), JPOOL_IMAGE,
                                                JDIMENSION(width) * JDIMENSION(cinfo->input_components), 1);
  if (!row) {
    jpeg_destroy_compress(cinfo);
    return IMAGERESULT_OUTOFMEMORY;
  }
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    // Colour from deeper bitmaps is dithered down to 8 bits.
    if (job->grey) {
      job->bitmap->GetPixelCnt(0, Int32(cinfo->next_scanline), width, row[0], 1, PixelMode::Grey, 0);
    } else {
      job->bitmap->GetPixelCnt(0, Int32(cinfo->next_scanline), width, row[0], 3, PixelMode::Rgb, PIXELCNT_DITHERING);
    }
    jpeg_write_scanlines(cinfo, row, 1);
  }
  jpeg_finish_compress(cinfo);
  jpeg_destroy_compress(cinfo);
  return IMAGERESULT_OK;
}

}  // namespace

Bool JpgLoader::Identify(const Filename&, const UChar* probe, Int32 probeSize) {
  if (!probe || probeSize < 2 || probe[0] != 0xFF || probe[1] != 0xD8) return false;
  Int64 pos = 2;
  for (Int32 segment = 0; segment < 3 && probeSize - pos >= 4; ++segment) {
    if (probe[pos] != 0xFF) return false;
    if (probe[pos + 1] == 0xD9) return true;
    pos += ((Int64(probe[pos + 2]) << 8) | probe[pos + 3]) + 2;
  }
  return true;
}

Int32 JpgLoader::Load(const Filename& name, BaseBitmap* bitmap, Int32) {
  if (!bitmap) return IMAGERESULT_OUTOFMEMORY;
  BaseFile file;
  if (!file.Open(name, BASEFILE_MODE_READ, 0, BASEFILE_BYTEORDER_BIG, kReadType, BASEFILE_CREATOR)) {
    return IMAGERESULT_NOTEXISTING;
  }
  DecodeJob job{};
  job.file = &file;
  job.bitmap = bitmap;
  const Int32 result = RunDecode(&job);
  file.Close();
  return result;
}

Int32 JpgSaver::Save(const Filename& name, const BaseBitmap* bitmap, const BaseContainer* settings, Int32 flags) {
  const Int32 size = CheckSize(bitmap);
  if (size != IMAGERESULT_OK) return size;
  BaseFile file;
  if (!file.Open(name, BASEFILE_MODE_WRITE, 0, BASEFILE_BYTEORDER_BIG, kWriteType, BASEFILE_CREATOR)) {
    return IMAGERESULT_FILEERROR;
  }
  EncodeJob job{};
  job.file = &file;
  job.bitmap = bitmap;
  job.quality = settings && settings->FindIndex(JPGSAVER_QUALITY) >= 0 ? settings->GetInt32(JPGSAVER_QUALITY) : 95;
  job.grey = (flags & SAVEBIT_GREYSCALE) != 0;
  return FinishImageFile(file, RunEncode(&job));
}

}  // namespace scenedoc
