import { useLayoutEffect, useMemo, useRef } from 'react';
import styles from './PixelThumbnail.module.css';
import { wholeDeviceRatio, type ThumbnailImage, type ThumbnailRect } from './thumbnailRaster';
import { thumbnailUrl } from './thumbnailUrl';

export interface PixelThumbnailProps {
  image: ThumbnailImage;
  canvasSize: { width: number; height: number };
  /** The part of the canvas to show; the whole canvas when absent. */
  crop?: ThumbnailRect | null;
  size?: number;
}

/**
 * An index image drawn into a square box over a checkerboard, enlarged by whole pixels or reduced
 * to the display's resolution, never smoothed. It is drawn again only when one of its inputs changes.
 */
export function PixelThumbnail({ image, canvasSize, crop, size = 34 }: PixelThumbnailProps) {
  const { width: canvasWidth, height: canvasHeight } = canvasSize;
  const cropX = crop?.x ?? 0;
  const cropY = crop?.y ?? 0;
  const cropW = crop?.w ?? canvasWidth;
  const cropH = crop?.h ?? canvasHeight;
  const url = useMemo(
    () =>
      thumbnailUrl(image, canvasWidth, { x: cropX, y: cropY, w: cropW, h: cropH }, size, wholeDeviceRatio(window.devicePixelRatio)),
    [image, canvasWidth, cropX, cropY, cropW, cropH, size],
  );
  // The address is given to the image once here rather than as a prop: React assigns an image's
  // address when it makes the element and again once it is in the page, and each assignment has the
  // page look the picture up anew, on every cel a scroll or an unfold builds.
  const pictureRef = useRef<HTMLImageElement>(null);
  useLayoutEffect(() => {
    if (url && pictureRef.current) pictureRef.current.src = url;
  }, [url]);
  const longer = Math.max(cropW, cropH, 1);
  const scale = Math.floor(size / longer);
  const shownWidth = scale >= 1 ? cropW * scale : (cropW * size) / longer;
  const shownHeight = scale >= 1 ? cropH * scale : (cropH * size) / longer;
  return (
    <span className={`checker ${styles.box}`} data-thumbnail="" style={{ width: size, height: size }} aria-hidden="true">
      {url && <img ref={pictureRef} className={styles.picture} alt="" draggable={false} style={{ width: shownWidth, height: shownHeight }} />}
    </span>
  );
}
