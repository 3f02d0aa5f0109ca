/** What the engine tile sets say about the one terrain an autotile sheet draws. */
export interface AutotileTerrain {
  /** The sheet image as the tile set refers to it: a file name beside the tile set. */
  texturePath: string;
  terrainName: string;
  /** "#rrggbb"; other texts fall back to a neutral grey. */
  terrainColor: string;
}
