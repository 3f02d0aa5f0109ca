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

/** Puts the picture into its box: a plain image, made when first needed; none without an address. */
function showPicture(box: HTMLElement, url: string | null, width: number, height: number): void {
  let picture = box.firstElementChild instanceof HTMLImageElement ? box.firstElementChild : null;
  if (url === null) {
    picture?.remove();
    return;
  }
  const made = !picture;
  if (!picture) {
    picture = document.createElement('img');
    picture.className = styles.picture;
    picture.alt = '';
    picture.draggable = false;
  }
  if (picture.getAttribute('src') !== url) picture.src = url;
  picture.style.width = `${width}px`;
  picture.style.height = `${height}px`;
  // A new picture joins the page only once it has its address and size.
  if (made) box.append(picture);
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
  const longer = Math.max(cropW, cropH, 1);
  const scale = Math.floor(size / longer);
  const shownWidth = scale >= 1 ? cropW * scale : (cropW * size) / longer;
  const shownHeight = scale >= 1 ? cropH * scale : (cropH * size) / longer;
  // The picture is a plain image made here, its address given once before it joins the page. As a
  // React element it would be given its address twice (when made and again once in the page), each
  // time looked up anew, and listened to for its load: costs paid on every cel a scroll or an unfold
  // builds.
  const boxRef = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (box) showPicture(box, url, shownWidth, shownHeight);
  }, [url, shownWidth, shownHeight]);
  return <span ref={boxRef} className={`checker ${styles.box}`} data-thumbnail="" style={{ width: size, height: size }} aria-hidden="true" />;
}
