import { describe, expect, it } from 'vitest';
import { packRgba } from '../core/document/color';
import { TimelapseVideoPainter, timelapseVideoSize, type TimelapseBackground } from './timelapseVideoFrame';

const red = packRgba(255, 0, 0);
const halfBlue = packRgba(0, 0, 255, 128);

function pixelOf(rgba: Uint8Array | Uint8ClampedArray, width: number, x: number, y: number): number[] {
  return [...rgba.subarray((y * width + x) * 4, (y * width + x + 1) * 4)];
}

describe('timelapse video frames', () => {
  it('a 15 × 9 canvas makes 30 × 18 at scale 2 and 16 × 10 at scale 1, the added column and row showing the background', () => {
    expect(timelapseVideoSize(15, 9, 2)).toEqual({ width: 30, height: 18 });
    const painter = new TimelapseVideoPainter(15, 9, 1, 'black');
    expect([painter.videoWidth, painter.videoHeight]).toEqual([16, 10]);
    const rgba = painter.paint(new Uint8Array(15 * 9).fill(1), [0, red]);
    expect(pixelOf(rgba, 16, 14, 8)).toEqual([255, 0, 0, 255]);
    expect(pixelOf(rgba, 16, 15, 3)).toEqual([0, 0, 0, 255]);
    expect(pixelOf(rgba, 16, 4, 9)).toEqual([0, 0, 0, 255]);
    expect(pixelOf(rgba, 16, 15, 9)).toEqual([0, 0, 0, 255]);
  });

  it.each<[TimelapseBackground, number[]]>([
    ['white', [127, 127, 255, 255]],
    ['black', [0, 0, 128, 255]],
  ])('blends a colour of alpha 128 over %s to the nearest byte', (background, expected) => {
    // (0 × 128 + 255 × 127) / 255 = 127 and (255 × 128 + 255 × 127) / 255 = 255 over white.
    const rgba = new TimelapseVideoPainter(2, 2, 1, background).paint(new Uint8Array([1, 0, 0, 0]), [0, halfBlue]);
    expect(pixelOf(rgba, 2, 0, 0)).toEqual(expected);
    expect(pixelOf(rgba, 2, 1, 0)).toEqual(background === 'white' ? [255, 255, 255, 255] : [0, 0, 0, 255]);
  });

  it('shows slot 0 and slots past the palette as background, and repeats each pixel scale times', () => {
    const rgba = new TimelapseVideoPainter(2, 1, 3, 'white').paint(new Uint8Array([1, 9]), [0, red]);
    for (let y = 0; y < 3; y++) {
      for (let x = 0; x < 6; x++) expect(pixelOf(rgba, 6, x, y)).toEqual(x < 3 ? [255, 0, 0, 255] : [255, 255, 255, 255]);
    }
  });

  it('lays the checker in squares of 4 × 4 canvas pixels, the added edge counting as the pixel beside it', () => {
    const width = 9;
    const painter = new TimelapseVideoPainter(width, 5, 1, 'checker');
    const rgba = painter.paint(new Uint8Array(width * 5), [0]);
    const grey = (x: number, y: number) => pixelOf(rgba, painter.videoWidth, x, y)[0];
    expect([grey(0, 0), grey(3, 3), grey(4, 0), grey(8, 0), grey(0, 4), grey(4, 4)]).toEqual([255, 255, 217, 255, 217, 255]);
    // Column 9 and row 5 are padding: they take the square of column 8 and row 4.
    expect([grey(9, 0), grey(9, 4), grey(0, 5), grey(9, 5)]).toEqual([255, 217, 217, 217]);
  });
});
