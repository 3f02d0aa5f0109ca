import { createLucideIcon, Diamond } from 'lucide-react';

/** The part (symbol) icon: a filled rounded diamond on the icon set's 24 × 24 grid. */
export const SymbolIcon = createLucideIcon('ulo-symbol', [
  [
    'path',
    {
      d: 'M2.7 10.3a2.41 2.41 0 0 0 0 3.41l7.59 7.59a2.41 2.41 0 0 0 3.41 0l7.59-7.59a2.41 2.41 0 0 0 0-3.41l-7.59-7.59a2.41 2.41 0 0 0-3.41 0Z',
      fill: 'currentColor',
      key: 'diamond',
    },
  ],
]);

/** The outline diamond that stands for entering a part. */
export const DiamondIcon = Diamond;
