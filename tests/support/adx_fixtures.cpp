/*
 * Makes ADX test data in two ways: by hand, from a header, frames and an end frame that are joined
 * into a stream, and with ffmpeg, which encodes real tones. It also decodes streams back to
 * samples and picks single channels out of them, so tests can compare sound as well as bytes.
 */
#include "adx_fixtures.h"

#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

// The header ends right behind the six-character mark, and bytes 2 and 3 hold that length less 4,
// high byte first. For markAt 30 the field is 32 and the header 36 bytes long. The mark cannot
// start before 12, because the rate fills bytes 8 to 11.
Bytes AdxHeader(std::uint8_t channels, std::uint32_t rate, std::size_t markAt) {
  if (markAt < 12) throw std::invalid_argument("the CRI mark would cover the header fields");
  Bytes header(markAt + 6, 0);
  const auto field = static_cast<std::uint16_t>(markAt + 2);
  header[0] = 0x80;
  header[2] = static_cast<std::uint8_t>(field >> 8);
  header[3] = static_cast<std::uint8_t>(field);
  header[4] = 3;   // encoding
  header[5] = 18;  // block size
  header[6] = 4;   // bits per sample
  header[7] = channels;
  // High byte first: 44100 becomes 00 00 AC 44.
  for (int i = 0; i < 4; ++i) header[8 + i] = static_cast<std::uint8_t>(rate >> (24 - 8 * i));
  const std::string mark = "(c)CRI";
  std::copy(mark.begin(), mark.end(), header.begin() + static_cast<std::ptrdiff_t>(markAt));
  return header;
}

Bytes Frame(std::uint8_t seed) {
  Bytes frame = Pattern(18, seed);
  // Clears the top bit, which EndFrame sets, so no pattern can be taken for the end of the stream.
  frame[0] &= 0x7F;
  return frame;
}

Bytes EndFrame() {
  Bytes frame(18, 0);
  frame[0] = 0x80;
  frame[1] = 0x01;
  // 14 is the number of bytes that follow these first four in the 18-byte frame.
  frame[3] = 0x0E;
  return frame;
}

Bytes Join(const std::vector<Bytes>& parts) {
  Bytes joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

void EncodeToneAdx(const fs::path& adx, int rate, int channels, double seconds) {
  std::vector<std::string> args;
  std::string inputs;
  for (int c = 0; c < channels; ++c) {
    std::ostringstream source;
    // Each channel gets its own pitch, 440, 990, 1540 and so on, so swapped or mixed channels can
    // be told apart.
    source << "sine=frequency=" << 440 * (c + 1) + 110 * c << ":sample_rate=" << rate << ":duration=" << seconds;
    args.insert(args.end(), {"-f", "lavfi", "-i", source.str()});
    inputs += "[" + std::to_string(c) + ":a]";
  }
  if (channels > 1) args.insert(args.end(), {"-filter_complex", inputs + "amerge=inputs=" + std::to_string(channels)});
  args.insert(args.end(), {"-c:a", "adpcm_adx", "-f", "adx", "-y", adx.string()});
  RunFfmpeg(args);
}

std::vector<std::int16_t> DecodeSamples(const fs::path& stream) {
  const ProgramResult result = RunFfmpeg({"-f", "adx", "-i", stream.string(), "-f", "s16le", "-c:a", "pcm_s16le", "-"});
  std::vector<std::int16_t> samples(result.out.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The low byte comes first. Both go through an unsigned type, or a low byte of 0x80 and above
    // would be sign-extended and overwrite the high one.
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(result.out[2 * i]) | static_cast<std::uint8_t>(result.out[2 * i + 1]) << 8);
  }
  return samples;
}

std::vector<std::int16_t> ChannelOf(const std::vector<std::int16_t>& interleaved, int channels, int channel) {
  std::vector<std::int16_t> one;
  // Samples of one channel lie channels apart, so channels must be at least 1 for the loop to
  // advance.
  for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size(); i += static_cast<std::size_t>(channels)) {
    one.push_back(interleaved[i]);
  }
  return one;
}

}  // namespace testing_support
