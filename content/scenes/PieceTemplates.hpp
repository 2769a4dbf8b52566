#pragma once
// Piece templates that carry more than their sprite: the countdown bombs,
// whose faces hold the "CountDownText" label with the moves left.
namespace content {

void ensurePieceTemplates();

} // namespace content
