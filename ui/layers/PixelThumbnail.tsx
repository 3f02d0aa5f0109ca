import { useEffect, useRef, type CSSProperties } from 'react';
import { thumbnailRaster, wholeDeviceRatio, type ThumbnailImage, type ThumbnailRect } from './thumbnailRaster';

export interface PixelThumbnailProps {
  image: ThumbnailImage;
  canvasSize: { width: number; height: number };
  /** The part of the canvas to show; the whole canvas when absent. */
  crop?: ThumbnailRect | null;
  size?: number;
}

/**
 * An index image drawn into a square box over a checkerboard, enlarged by whole pixels or reduced
 * to the display's resolution, never smoothed. It redraws only when one of its inputs changes.
 */
export function PixelThumbnail({ image, canvasSize, crop, size = 34 }: PixelThumbnailProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const { width: canvasWidth, height: canvasHeight } = canvasSize;
  const cropX = crop?.x ?? 0;
  const cropY = crop?.y ?? 0;
  const cropW = crop?.w ?? canvasWidth;
  const cropH = crop?.h ?? canvasHeight;
  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return;
    const source = { x: cropX, y: cropY, w: cropW, h: cropH };
    const raster = thumbnailRaster(image, canvasWidth, source, size, wholeDeviceRatio(window.devicePixelRatio));
    if (!raster) {
      canvas.width = 0;
      canvas.height = 0;
      return;
    }
    canvas.width = raster.width;
    canvas.height = raster.height;
    canvas.getContext('2d')?.putImageData(new ImageData(raster.rgba, raster.width, raster.height), 0, 0);
  }, [image, canvasWidth, cropX, cropY, cropW, cropH, size]);
  const longer = Math.max(cropW, cropH, 1);
  const scale = Math.floor(size / longer);
  const shownWidth = scale >= 1 ? cropW * scale : (cropW * size) / longer;
  const shownHeight = scale >= 1 ? cropH * scale : (cropH * size) / longer;
  return (
    <span
      className="checker"
      data-thumbnail
      style={{
        width: size,
        height: size,
        display: 'inline-flex',
        alignItems: 'center',
        justifyContent: 'center',
        flex: 'none',
        overflow: 'hidden',
        '--checker-tile': '8px',
      } as CSSProperties}
      aria-hidden="true"
    >
      <canvas ref={canvasRef} style={{ width: shownWidth, height: shownHeight, imageRendering: 'pixelated' }} />
    </span>
  );
}
