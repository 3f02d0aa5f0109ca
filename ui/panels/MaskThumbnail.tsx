import { useLayoutEffect, useRef } from 'react';
import { maskThumbnailSize, thumbnailInk } from './maskThumbnailSize';

export interface MaskThumbnailProps {
  /** Width × height bytes, non-zero where selected; null for an empty picture. */
  mask: Uint8Array | null;
  width: number;
  height: number;
}

/** A saved selection's mask in the element's text colour, scaled to fit 30 × 30. */
export function MaskThumbnail({ mask, width, height }: MaskThumbnailProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  useLayoutEffect(() => {
    const canvas = canvasRef.current;
    const context = canvas?.getContext('2d');
    if (!canvas || !context) return;
    context.clearRect(0, 0, width, height);
    if (!mask) return;
    const [red, green, blue] = thumbnailInk(getComputedStyle(canvas).color);
    const image = context.createImageData(width, height);
    mask.forEach((value, index) => {
      if (value === 0) return;
      image.data.set([red, green, blue, 255], index * 4);
    });
    context.putImageData(image, 0, 0);
  }, [mask, width, height]);
  const shown = maskThumbnailSize(width, height);
  return <canvas ref={canvasRef} width={width} height={height} style={shown} aria-hidden="true" />;
}
